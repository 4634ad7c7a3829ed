/*
 * Shows a title too wide for the bar's ordinary title as a label that slides across a clipped
 * 150-point area without end. applyTitle either sets the ordinary title or puts one such area into
 * the screen's navigation bar. It first removes any area already there, starts the movement, and
 * removes the area through a hook that runs when the screen disappears.
 */
#include "ui/UINavgationBar_titleview.h"

#include "ui/Animation.h"
#include "ui/FontMetrics.h"
#include "ui/NavigationController.h"

namespace ui {

UINavgationBar_titleview::UINavgationBar_titleview(const std::string& title)
    : View(Rect(kX, 0, kWidth, kHeight)) {
  setClipsToBounds(true);
  setUserInteractionEnabled(false);
  const double width = FontMetrics::current().textWidth(title, titleFont());
  // The label starts at x = kWidth, just past the right edge, so the clipped area begins empty.
  label_ = make<Label>(Rect(kWidth, 0, width, kHeight));
  label_->setText(title);
  label_->setFont(titleFont());
  label_->setTextColor(kWhite);
  label_->setBackgroundColor(kClear);
  addSubview(label_);
}

bool UINavgationBar_titleview::needsScrolling(const std::string& title) {
  // For example, a title 200 points wide is over 150, so it scrolls.
  return FontMetrics::current().textWidth(title, titleFont()) > kWidth;
}

void UINavgationBar_titleview::start() {
  AnimationOptions options;
  options.curve = AnimationCurve::Linear;
  options.repeat = true;
  // The label is put back at the start before each animation, so a restart begins from the right
  // edge again. At 300 points wide, one pass takes 300 × 4 / 150 = 8 s.
  const Rect from(kWidth, 0, label_->frame().width(), kHeight);
  label_->setFrame(from);
  Animator::current().animate(
      passSeconds(), [&] { label_->setFrame(Rect(-from.width(), 0, from.width(), kHeight)); }, {}, options);
}

std::shared_ptr<UINavgationBar_titleview> UINavgationBar_titleview::applyTitle(ViewController& screen,
                                                                               const std::string& title) {
  if (!needsScrolling(title)) {
    screen.setTitle(title);
    return nullptr;
  }
  screen.setTitle("");
  auto* nav = screen.navigationController();
  if (!nav) return nullptr;
  // The bar holds one scrolling title: the one given again (the screen
  // appears again, or its name arrived) replaces the earlier one.
  auto& bar = nav->navigationBar();
  // Iterates over a copy because removeFromSuperview changes the bar's subview list.
  for (const auto& sub : std::vector<std::shared_ptr<View>>(bar.subviews()))
    if (auto earlier = std::dynamic_pointer_cast<UINavgationBar_titleview>(sub)) {
      // The endless animation is cancelled before the area leaves the bar.
      Animator::current().cancelAnimations(*earlier->label_);
      earlier->removeFromSuperview();
    }
  auto area = make<UINavgationBar_titleview>(title);
  bar.addSubview(area);
  area->start();
  std::weak_ptr<View> weak = area;
  // The hook holds the area weakly, so it does nothing if the area has already been replaced and
  // freed.
  screen.onNextDisappear([weak] {
    if (auto v = weak.lock()) {
      Animator::current().cancelAnimations(*std::static_pointer_cast<UINavgationBar_titleview>(v)->label_);
      v->removeFromSuperview();
    }
  });
  return area;
}

}  // namespace ui
