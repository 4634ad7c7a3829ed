/*
 * Builds and runs an action sheet. The constructor orders the titles as destructive, others, then
 * cancel, and records the two special indices. view() builds the picture once: a dimmed
 * full-window layer with a panel of buttons at the bottom. show() adds the sheet to the main
 * window, and a tap goes through press(), which tells the delegate and onButton, then removes the
 * sheet and reports the dismissal.
 */
#include "ui/ActionSheet.h"

#include <algorithm>

#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/Thread.h"
#include "ui/Window.h"

namespace ui {

ActionSheet::ActionSheet(std::string title, ActionSheetDelegate* delegate, std::optional<std::string> cancel,
                         std::optional<std::string> destructive, std::vector<std::string> others)
    : title_(std::move(title)), delegate_(delegate) {
  UI_ASSERT_THREAD();
  if (destructive) {
    // The destructive button is pushed before any other, so its index is always 0.
    destructiveIndex_ = 0;
    buttons_.push_back(*destructive);
  }
  for (auto& t : others)
    buttons_.push_back(t);
  if (cancel) {
    // The cancel index is the count of buttons before it. For example, a destructive button plus
    // two others gives cancel index 3.
    cancelIndex_ = static_cast<int>(buttons_.size());
    buttons_.push_back(*cancel);
  }
}

int ActionSheet::indexOfButton(const std::string& title) const {
  auto it = std::find(buttons_.begin(), buttons_.end(), title);
  return it == buttons_.end() ? -1 : static_cast<int>(it - buttons_.begin());
}

std::shared_ptr<View> ActionSheet::view() {
  if (!view_) buildView();
  return view_;
}

void ActionSheet::buildView() {
  auto dim = make<View>(Rect(0, 0, Window::kWidth, Window::kHeight));
  dim->setBackgroundColor(Color{0, 0, 0, 0.4});
  dim->setAccessibilityLabel("action sheet");
  const double titleHeight = title_.empty() ? 0 : 40;
  // Panel height is 10 of top padding, 40 for a title, 52 per button (44 tall plus an 8 gap) and 6
  // at the bottom. A title with three buttons gives 10+40+156+6 = 212, so the panel starts 212
  // points above the window's bottom.
  const double height = 10 + titleHeight + static_cast<double>(buttons_.size()) * 52 + 6;
  auto panel = make<View>(Rect(0, Window::kHeight - height, Window::kWidth, height));
  panel->setBackgroundColor(rgb(40, 40, 40, 0.9));
  dim->addSubview(panel);
  double y = 10;
  if (!title_.empty()) {
    auto label = make<Label>(Rect(20, y, Window::kWidth - 40, titleHeight - 8));
    label->setText(title_);
    label->setFont(Font::system(13));
    label->setTextColor(kWhite);
    label->setTextAlignment(TextAlignment::Center);
    panel->addSubview(label);
    y += titleHeight;
  }
  for (std::size_t i = 0; i < buttons_.size(); ++i) {
    const int index = static_cast<int>(i);
    auto button = make<Button>(Rect(20, y + static_cast<double>(i) * 52, Window::kWidth - 40, 44),
                               ButtonType::RoundedRect);
    button->setTitle(buttons_[i]);
    button->setTitleColor(kWhite);
    button->setBackgroundColor(index == destructiveIndex_ ? rgb(200, 30, 30)
                               : index == cancelIndex_    ? rgb(20, 20, 20)
                                                          : rgb(90, 90, 90));
    button->setCornerRadius(6);
    // The tap handler holds only a weak reference, so the button never keeps the sheet alive, and
    // a tap after the sheet is gone does nothing.
    std::weak_ptr<ActionSheet> weak = weak_from_this();
    button->addTarget(ControlEvent::TouchUpInside, [weak, index](Control&) {
      if (auto self = weak.lock()) self->press(index);
    });
    panel->addSubview(button);
  }
  view_ = dim;
}

void ActionSheet::show() {
  UI_ASSERT_THREAD();
  if (visible_) return;
  visible_ = true;
  view();
  Window::main().addActionSheet(shared_from_this());
}

void ActionSheet::press(int index) {
  UI_ASSERT_THREAD();
  if (!visible_ || index < 0 || index >= numberOfButtons()) return;
  // Keeps the sheet alive until the end of press, even if the delegate, onButton or
  // removeActionSheet drops the last other owner.
  auto keep = shared_from_this();
  if (delegate_) delegate_->clickedButtonAtIndex(*this, index);
  if (onButton) onButton(index);
  visible_ = false;
  Window::main().removeActionSheet(this);
  if (delegate_) delegate_->didDismissWithButtonIndex(*this, index);
}

}  // namespace ui
