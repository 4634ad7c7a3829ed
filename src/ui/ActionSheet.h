/*
 * Declares the action sheet and its delegate. A sheet must be owned by a shared_ptr, because
 * show() and press() call shared_from_this().
 */
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/View.h"

namespace ui {

class ActionSheet;

class ActionSheetDelegate {
 public:
  virtual ~ActionSheetDelegate() = default;
  // Both delegate methods do nothing by default, so a delegate overrides only the ones it needs.
  virtual void clickedButtonAtIndex(ActionSheet&, int index) { (void)index; }
  virtual void didDismissWithButtonIndex(ActionSheet&, int index) { (void)index; }
};

// Choices sliding up from the bottom. Indices follow the platform: the
// destructive button first (when given), the other buttons, the cancel
// button last.
class ActionSheet : public std::enable_shared_from_this<ActionSheet> {
 public:
  ActionSheet(std::string title, ActionSheetDelegate* delegate, std::optional<std::string> cancelButtonTitle,
              std::optional<std::string> destructiveButtonTitle,
              std::vector<std::string> otherButtonTitles = {});

  const std::string& title() const { return title_; }
  int tag = 0;
  // Called with the pressed index after the delegate's clickedButtonAtIndex and before the sheet
  // is removed.
  std::function<void(int)> onButton;
  int numberOfButtons() const { return static_cast<int>(buttons_.size()); }
  // Uses at(), so an index outside the buttons throws std::out_of_range.
  const std::string& buttonTitleAt(int index) const { return buttons_.at(static_cast<std::size_t>(index)); }
  // Both this and destructiveButtonIndex return -1 when that button was not given.
  int cancelButtonIndex() const { return cancelIndex_; }
  int destructiveButtonIndex() const { return destructiveIndex_; }
  int indexOfButton(const std::string& title) const;

  void show();
  bool isVisible() const { return visible_; }
  void press(int index);
  std::shared_ptr<View> view();

 private:
  void buildView();

  std::string title_;
  // Not owned. It is called during press, so it must outlive any tap on a shown sheet.
  ActionSheetDelegate* delegate_;
  std::vector<std::string> buttons_;
  int cancelIndex_ = -1;
  int destructiveIndex_ = -1;
  bool visible_ = false;
  std::shared_ptr<View> view_;
};

}  // namespace ui
