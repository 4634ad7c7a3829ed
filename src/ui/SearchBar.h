/*
 * Declares a search field paired with a cancel button, both held as shared subviews, and a
 * delegate interface whose callbacks all have defaults, so the only default decision is allowing
 * editing to begin. Text, placeholder and first-responder calls go straight to the inner text
 * field. Whether the cancel button shows is read from the button's own hidden flag, with no
 * separate state. The bar privately implements the text field's delegate callbacks, so outside
 * code cannot treat it as that delegate.
 */
#pragma once

#include <memory>
#include <string>

#include "ui/Button.h"
#include "ui/TextField.h"

namespace ui {

class SearchBar;

class SearchBarDelegate {
 public:
  virtual ~SearchBarDelegate() = default;
  // Overrides that return false are the only way a delegate can refuse editing; the default allows
  // it.
  virtual bool searchBarShouldBeginEditing(SearchBar&) { return true; }
  virtual void searchBarTextDidBeginEditing(SearchBar&) {}
  virtual void textDidChange(SearchBar&, const std::string& text) { (void)text; }
  virtual void searchButtonClicked(SearchBar&) {}
  virtual void cancelButtonClicked(SearchBar&) {}
  virtual void searchBarTextDidEndEditing(SearchBar&) {}
};

// A search field with an optional cancel button; both are real subviews, so
// screens (and tests) can reach the cancel button as a button.
class SearchBar : public View, private TextFieldDelegate {
 public:
  explicit SearchBar(Rect frame = Rect(0, 0, 320, 44));
  const char* className() const override { return "SearchBar"; }

  std::string text() const { return field_->text(); }
  void setText(const std::string& text);
  void setPlaceholder(const std::string& placeholder) { field_->setPlaceholder(placeholder); }
  const std::string& placeholder() const { return field_->placeholder(); }
  // The cancel button's hidden flag is the only record of this setting.
  bool showsCancelButton() const { return !cancel_->hidden(); }
  void setShowsCancelButton(bool shows);
  const Color& tintColor() const { return tint_; }
  void setTintColor(const Color& color);

  // The delegate is not owned; its owner must clear it or outlive the bar.
  void setDelegate(SearchBarDelegate* delegate) { delegate_ = delegate; }
  TextField& textField() { return *field_; }
  Button& cancelButton() { return *cancel_; }
  // Gives shared ownership, so callers can keep the button alive or pass it where a shared pointer
  // is needed.
  std::shared_ptr<Button> cancelButtonPtr() { return cancel_; }

  bool becomeFirstResponder() { return field_->becomeFirstResponder(); }
  void resignFirstResponder() { field_->resignFirstResponder(); }

  void layoutSubviews() override;

 private:
  bool textFieldShouldBeginEditing(TextField&) override;
  void textFieldDidBeginEditing(TextField&) override;
  bool textFieldShouldReturn(TextField&) override;
  void textFieldDidEndEditing(TextField&) override;

  std::shared_ptr<TextField> field_;
  std::shared_ptr<Button> cancel_;
  Color tint_ = rgb(176, 188, 205);
  SearchBarDelegate* delegate_ = nullptr;
};

}  // namespace ui
