/*
 * Shows the modal busy box. The constructor builds a dark rounded box holding a spinner that
 * starts animating at once and two centred white labels, then lays it out. Each setter replaces
 * one label's text (an empty optional becomes "") and lays the box out again, so its size and its
 * centring in the 320 x 480 window always follow the current texts.
 */
#include "ui/WaitView.h"

#include <algorithm>

#include "ui/FontMetrics.h"
#include "ui/Window.h"

namespace ui {

WaitView::WaitView() : View(Rect(0, 0, Window::kWidth, Window::kHeight)) {
  setAccessibilityLabel("wait");
  box_ = make<View>();
  box_->setBackgroundColor(Color{0, 0, 0, 0.8});
  box_->setCornerRadius(10);
  spinner_ = make<ActivityIndicator>(ActivityIndicatorStyle::WhiteLarge);
  spinner_->startAnimating();
  text_ = make<Label>();
  text_->setFont(Font::boldSystem(16));
  text_->setTextColor(kWhite);
  text_->setTextAlignment(TextAlignment::Center);
  tip_ = make<Label>();
  tip_->setFont(Font::system(12));
  tip_->setTextColor(kWhite);
  tip_->setTextAlignment(TextAlignment::Center);
  tip_->setNumberOfLines(0);
  box_->addSubview(spinner_);
  box_->addSubview(text_);
  box_->addSubview(tip_);
  addSubview(box_);
  relayout();
}

void WaitView::setText(const std::optional<std::string>& text) {
  text_->setText(text.value_or(""));
  relayout();
}

void WaitView::setTip(const std::optional<std::string>& tip) {
  tip_->setText(tip.value_or(""));
  relayout();
}

// The box grows with its texts. Example: a text measured 120 wide and an empty tip give width
// clamp(160, 100, 260) = 160. The height is 77 (20 above the spinner, the 37-point spinner, 20
// below) plus the text's height and 8 for each non-empty label.
void WaitView::relayout() {
  const auto& metrics = FontMetrics::current();
  const Size text = metrics.measure(text_->text(), text_->font());
  // The tip is measured with 200 passed as its width because it may wrap over several lines
  // (numberOfLines 0).
  const Size tip = metrics.measure(tip_->text(), tip_->font(), 200);
  const double width = std::clamp(std::max(text.width, tip.width) + 40, 100.0, 260.0);
  double height = 20 + 37 + 20;
  if (!text_->text().empty()) height += text.height + 8;
  if (!tip_->text().empty()) height += tip.height + 8;
  box_->setFrame(Rect((Window::kWidth - width) / 2, (Window::kHeight - height) / 2, width, height));
  spinner_->setFrame(Rect((width - 37) / 2, 20, 37, 37));
  // Labels start 12 below the spinner, not 20, so the first label eats into the bottom margin
  // counted in height.
  double y = 20 + 37 + 12;
  text_->setHidden(text_->text().empty());
  text_->setFrame(Rect(10, y, width - 20, text.height));
  if (!text_->text().empty()) y += text.height + 8;
  tip_->setHidden(tip_->text().empty());
  // An empty text leaves y alone, so the tip then takes the text's place right under the spinner.
  tip_->setFrame(Rect(10, y, width - 20, tip.height));
}

}  // namespace ui
