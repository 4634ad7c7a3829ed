/*
 * Declares the multi-line text view and its delegate. TextView joins View with TextInput, so the
 * window can send it typed text while it is first responder. The delegate's hooks default to
 * allowing everything and doing nothing.
 */
#pragma once

#include <string>

#include "ui/TextInput.h"
#include "ui/View.h"

namespace ui {

class TextView;

class TextViewDelegate {
 public:
  virtual ~TextViewDelegate() = default;
  // Asked only when the view is editable and not already first responder.
  virtual bool textViewShouldBeginEditing(TextView&) { return true; }
  virtual void textViewDidBeginEditing(TextView&) {}
  // Returning false vetoes the change.
  virtual bool shouldChangeText(TextView&, TextRange, const std::string& replacement) {
    (void)replacement;
    return true;
  }
  virtual void textViewDidChange(TextView&) {}
  virtual void textViewDidEndEditing(TextView&) {}
};

// Multi-line text, editable by default.
class TextView : public View, public TextInput {
 public:
  using View::View;
  const char* className() const override { return "TextView"; }

  const std::string& text() const { return text_; }
  void setText(std::string text);
  const Font& font() const { return font_; }
  void setFont(const Font& font);
  const Color& textColor() const { return textColor_; }
  void setTextColor(const Color& color);
  bool editable() const { return editable_; }
  void setEditable(bool editable);

  void setDelegate(TextViewDelegate* delegate) { delegate_ = delegate; }

  bool becomeFirstResponder();
  void resignFirstResponder();
  bool isFirstResponder() const;

  void insertText(const std::string& text) override;
  void deleteBackward() override;
  // Return inserts a newline through the normal edit path, so shouldChangeText can veto it like
  // any typed text.
  void returnKey() override { insertText("\n"); }
  void didBecomeFirstResponder() override;
  void didResignFirstResponder() override;

  bool handleTap(Point local) override;
  std::string displayedText() const override { return text_; }

 private:
  void replace(TextRange range, const std::string& replacement);

  std::string text_;
  Font font_ = Font::system(17);
  Color textColor_{0, 0, 0, 1};
  bool editable_ = true;
  // Not owned: it must outlive the view or be cleared.
  TextViewDelegate* delegate_ = nullptr;
};

}  // namespace ui
