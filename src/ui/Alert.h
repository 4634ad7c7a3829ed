#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/View.h"

namespace ui {

class Alert;

class AlertDelegate {
 public:
  virtual ~AlertDelegate() = default;
  virtual void clickedButtonAtIndex(Alert&, int index) { (void)index; }
  virtual void didDismissWithButtonIndex(Alert&, int index) { (void)index; }
};

// A modal message with buttons. Button indices follow the platform: the
// cancel button (when given) is 0, the other buttons follow in order.
class Alert : public std::enable_shared_from_this<Alert> {
 public:
  Alert(std::string title, std::string message, AlertDelegate* delegate,
        std::optional<std::string> cancelButtonTitle, std::vector<std::string> otherButtonTitles = {});

  const std::string& title() const { return title_; }
  const std::string& message() const { return message_; }
  int tag = 0;
  AlertDelegate* delegate() const { return delegate_; }
  void setDelegate(AlertDelegate* delegate) { delegate_ = delegate; }
  // Called with the pressed index after the delegate (for closure-style use).
  std::function<void(int)> onButton;

  int addButton(const std::string& title);
  int numberOfButtons() const { return static_cast<int>(buttons_.size()); }
  const std::string& buttonTitleAt(int index) const { return buttons_.at(static_cast<std::size_t>(index)); }
  int cancelButtonIndex() const { return cancelIndex_; }
  // Index of the button with this title, or -1.
  int indexOfButton(const std::string& title) const;

  void show();
  bool isVisible() const { return visible_; }
  // Removes the alert as if the button was pressed by the program (the
  // delegate hears only of the dismissal).
  void dismissWithClickedButtonIndex(int index, bool animated);
  // The user pressed a button.
  void press(int index);

  // Its picture on screen (built when shown).
  std::shared_ptr<View> view();

 private:
  void buildView();

  std::string title_, message_;
  AlertDelegate* delegate_;
  std::vector<std::string> buttons_;
  int cancelIndex_ = -1;
  bool visible_ = false;
  std::shared_ptr<View> view_;
};

// Shows an alert with one button (the usual "温馨提示" / "确定" message).
std::shared_ptr<Alert> showMessage(const std::string& title, const std::string& message,
                                   const std::string& button);

}  // namespace ui
