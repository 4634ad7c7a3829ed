/*
 * Builds and runs a modal alert. The constructor puts the cancel title at index 0 ahead of the
 * others, and addButton appends more. view() builds, once, a centred box sized from the measured
 * title and message. show() adds it to the main window, and a tap goes through press(), which
 * tells the delegate and onButton and then dismisses through dismissWithClickedButtonIndex.
 */
#include "ui/Alert.h"

#include <algorithm>

#include "ui/Button.h"
#include "ui/FontMetrics.h"
#include "ui/Label.h"
#include "ui/Thread.h"
#include "ui/Window.h"

namespace ui {
namespace {
constexpr double kBoxWidth = 284;
constexpr double kButtonHeight = 43;
}  // namespace

Alert::Alert(std::string title, std::string message, AlertDelegate* delegate,
             std::optional<std::string> cancelButtonTitle, std::vector<std::string> otherButtonTitles)
    : title_(std::move(title)), message_(std::move(message)), delegate_(delegate) {
  UI_ASSERT_THREAD();
  if (cancelButtonTitle) {
    cancelIndex_ = 0;
    buttons_.push_back(*cancelButtonTitle);
  }
  for (auto& t : otherButtonTitles)
    buttons_.push_back(t);
}

// Returns the new button's index. The picture is built only once, so a button added after view()
// has run does not appear in it.
int Alert::addButton(const std::string& title) {
  buttons_.push_back(title);
  return static_cast<int>(buttons_.size()) - 1;
}

// With duplicate titles this gives the first one's index.
int Alert::indexOfButton(const std::string& title) const {
  auto it = std::find(buttons_.begin(), buttons_.end(), title);
  return it == buttons_.end() ? -1 : static_cast<int>(it - buttons_.begin());
}

std::shared_ptr<View> Alert::view() {
  if (!view_) buildView();
  return view_;
}

void Alert::buildView() {
  auto dim = make<View>(Rect(0, 0, Window::kWidth, Window::kHeight));
  dim->setBackgroundColor(Color{0, 0, 0, 0.4});
  dim->setAccessibilityLabel("alert");
  const auto& metrics = FontMetrics::current();
  const Font titleFont = Font::boldSystem(17), messageFont = Font::system(16);
  // Text is inset 12 points on each side of the 284-point box, leaving 260.
  const double textWidth = kBoxWidth - 24;
  const double titleHeight = title_.empty() ? 0 : metrics.measure(title_, titleFont, textWidth).height;
  const double messageHeight =
      message_.empty() ? 0 : metrics.measure(message_, messageFont, textWidth).height;
  // Two buttons side by side, otherwise stacked.
  const bool sideBySide = buttons_.size() == 2;
  // Each button row is 43 tall plus an 8 gap. Two buttons share one row (51), while three are
  // stacked (3 × 51 = 153).
  const double buttonsHeight =
      sideBySide ? kButtonHeight + 8 : static_cast<double>(buttons_.size()) * (kButtonHeight + 8);
  // For example, a title 20 tall, a message 40 tall and two buttons give 16+20+8+40+12+51+8 = 155,
  // and the box is centred vertically on that height.
  const double height = 16 + titleHeight + 8 + messageHeight + 12 + buttonsHeight + 8;
  auto box =
      make<View>(Rect((Window::kWidth - kBoxWidth) / 2, (Window::kHeight - height) / 2, kBoxWidth, height));
  box->setBackgroundColor(rgb(4, 23, 64, 0.9));
  box->setCornerRadius(8);
  box->setBorder(2, kWhite);
  dim->addSubview(box);
  double y = 16;
  if (!title_.empty()) {
    auto label = make<Label>(Rect(12, y, textWidth, titleHeight));
    label->setText(title_);
    label->setFont(titleFont);
    label->setTextColor(kWhite);
    label->setNumberOfLines(0);
    label->setTextAlignment(TextAlignment::Center);
    box->addSubview(label);
    y += titleHeight + 8;
  }
  if (!message_.empty()) {
    auto label = make<Label>(Rect(12, y, textWidth, messageHeight));
    label->setText(message_);
    label->setFont(messageFont);
    label->setTextColor(kWhite);
    label->setNumberOfLines(0);
    label->setTextAlignment(TextAlignment::Center);
    box->addSubview(label);
    y += messageHeight;
  }
  y += 12;
  for (std::size_t i = 0; i < buttons_.size(); ++i) {
    // Side by side, each button is 130−4 = 126 wide: the first at x 12, the second at 12+134 =
    // 146, ending at 272, which is 12 short of the box's edge.
    Rect frame =
        sideBySide
            ? Rect(12 + static_cast<double>(i) * (textWidth / 2 + 4), y, textWidth / 2 - 4, kButtonHeight)
            : Rect(12, y + static_cast<double>(i) * (kButtonHeight + 8), textWidth, kButtonHeight);
    auto button = make<Button>(frame, ButtonType::RoundedRect);
    button->setTitle(buttons_[i]);
    button->setTitleColor(kWhite);
    // The cancel button gets a fainter white (0.15 against 0.3).
    button->setBackgroundColor(Color{1, 1, 1, static_cast<int>(i) == cancelIndex_ ? 0.15 : 0.3});
    button->setCornerRadius(6);
    const int index = static_cast<int>(i);
    std::weak_ptr<Alert> weak = weak_from_this();
    // A weak reference, so a button never keeps the alert alive. A tap after the alert is gone is
    // ignored.
    button->addTarget(ControlEvent::TouchUpInside, [weak, index](Control&) {
      if (auto self = weak.lock()) self->press(index);
    });
    box->addSubview(button);
  }
  view_ = dim;
}

void Alert::show() {
  UI_ASSERT_THREAD();
  if (visible_) return;
  visible_ = true;
  view();
  Window::main().addAlert(shared_from_this());
}

// The animated flag is not used. The visible_ check makes a second dismissal do nothing, so the
// delegate hears of one dismissal only.
void Alert::dismissWithClickedButtonIndex(int index, bool) {
  if (!visible_) return;
  // Keeps the alert alive through removeAlert and the delegate call, which may drop the last other
  // owner.
  auto keep = shared_from_this();
  visible_ = false;
  Window::main().removeAlert(this);
  if (delegate_) delegate_->didDismissWithButtonIndex(*this, index);
}

void Alert::press(int index) {
  UI_ASSERT_THREAD();
  // Taps on a hidden alert or with an index outside the buttons are ignored.
  if (!visible_ || index < 0 || index >= numberOfButtons()) return;
  auto keep = shared_from_this();
  if (delegate_) delegate_->clickedButtonAtIndex(*this, index);
  if (onButton) onButton(index);
  dismissWithClickedButtonIndex(index, true);
}

std::shared_ptr<Alert> showMessage(const std::string& title, const std::string& message,
                                   const std::string& button) {
  // The one button is passed as the cancel title, so it has index 0, and no delegate is set.
  auto alert = std::make_shared<Alert>(title, message, nullptr, button);
  alert->show();
  return alert;
}

}  // namespace ui
