/*
 * Builds a centred, non-interactive message box sized from the measured text, then runs it through
 * a chained fade-in, hold and fade-out, after which it removes itself. The chain keeps only a weak
 * reference to the view, so a view already released ends the sequence quietly.
 */
#include "ui/SuggestionView.h"

#include "ui/Animation.h"
#include "ui/FontMetrics.h"
#include "ui/Window.h"

namespace ui {

SuggestionView::SuggestionView(const std::string& text) {
  const Font font = Font::named("Arial", 12);
  const Size size = FontMetrics::current().measure(text, font, kTextWidth);
  // Adds 30 points per side and 10 above and below, which matches the label's origin at (30, 10).
  const double w = size.width + 60, h = size.height + 20;
  // Centres on the window; for example, a 200-wide box in a 320-wide window sits at x = 60.
  setFrame(Rect((Window::kWidth - w) / 2, (Window::kHeight - h) / 2, w, h));
  setBackgroundColor(kBlack);
  setCornerRadius(6);
  setUserInteractionEnabled(false);
  setAlpha(0);
  label_ = make<Label>(Rect(30, 10, size.width, size.height));
  label_->setText(text);
  label_->setFont(font);
  label_->setTextColor(kWhite);
  label_->setTextAlignment(TextAlignment::Center);
  label_->setNumberOfLines(0);
  addSubview(label_);
}

void SuggestionView::run(double seconds) {
  // Later steps hold only a weak reference, so a pending animation does not keep the view alive.
  std::weak_ptr<View> weak = weak_from_this();
  Animator::current().animate(
      kFadeSeconds, [this] { setAlpha(kOpacity); },
      [weak, seconds](bool) {
        auto self = weak.lock();
        // If the view is already gone, the fade-out and removal are skipped.
        if (!self) return;
        AnimationOptions later;
        // The hold time is expressed as a delay on the fade-out animation.
        later.delay = seconds;
        Animator::current().animate(
            kFadeSeconds, [&] { self->setAlpha(0); },
            [weak](bool) {
              // Removal waits until the fade-out has finished.
              if (auto v = weak.lock()) v->removeFromSuperview();
            },
            later);
      });
}

}  // namespace ui
