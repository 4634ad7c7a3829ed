/*
 * Declares the single-line text field, its delegate and the keyboard-related enums. TextField is a
 * Control, so it can send control events to targets. It is also a TextInput, so the window can
 * route typed text to it while it is first responder. The delegate's default hooks allow
 * everything, so a delegate need only override the checks it cares about.
 */
#pragma once

#include <string>

#include "ui/Control.h"
#include "ui/TextInput.h"

namespace ui {

class TextField;

class TextFieldDelegate {
 public:
  virtual ~TextFieldDelegate() = default;
  // Consulted only when the field is not already first responder.
  virtual bool textFieldShouldBeginEditing(TextField&) { return true; }
  virtual void textFieldDidBeginEditing(TextField&) {}
  // Returning false vetoes an edit; the range is in bytes and covers the text being replaced.
  virtual bool shouldChangeCharacters(TextField&, TextRange, const std::string& replacement) {
    (void)replacement;
    return true;
  }
  // Returning false suppresses the EditingDidEndOnExit event.
  virtual bool textFieldShouldReturn(TextField&) { return true; }
  virtual void textFieldDidEndEditing(TextField&) {}
};

enum class BorderStyle { None, Line, Bezel, RoundedRect };
enum class KeyboardType { Default, NumberPad, PhonePad, EmailAddress, URL };
enum class ReturnKeyType { Default, Go, Search, Send, Done, Next };

class TextField : public Control, public TextInput {
 public:
  using Control::Control;
  const char* className() const override { return "TextField"; }

  const std::string& text() const { return text_; }
  void setText(std::string text);
  const std::string& placeholder() const { return placeholder_; }
  void setPlaceholder(std::string placeholder);
  const Font& font() const { return font_; }
  void setFont(const Font& font);
  const Color& textColor() const { return textColor_; }
  void setTextColor(const Color& color);
  TextAlignment textAlignment() const { return alignment_; }
  void setTextAlignment(TextAlignment alignment);
  BorderStyle borderStyle() const { return border_; }
  void setBorderStyle(BorderStyle style);
  bool secureTextEntry() const { return secure_; }
  void setSecureTextEntry(bool secure);
  // Only stored here; the field's own code reads neither of these two.
  KeyboardType keyboardType = KeyboardType::Default;
  ReturnKeyType returnKeyType = ReturnKeyType::Default;

  // Not owned: the delegate must outlive the field or be cleared first.
  void setDelegate(TextFieldDelegate* delegate) { delegate_ = delegate; }
  TextFieldDelegate* delegate() const { return delegate_; }

  bool becomeFirstResponder();
  void resignFirstResponder();
  bool isFirstResponder() const;

  void insertText(const std::string& text) override;
  void deleteBackward() override;
  void returnKey() override;
  void didBecomeFirstResponder() override;
  void didResignFirstResponder() override;

  bool handleTap(Point local) override;
  std::string displayedText() const override { return text_; }

 private:
  // Shared path of insertText and deleteBackward; returns false when the delegate vetoes.
  bool replace(TextRange range, const std::string& replacement);

  std::string text_;
  std::string placeholder_;
  Font font_ = Font::system(17);
  Color textColor_{0, 0, 0, 1};
  TextAlignment alignment_ = TextAlignment::Left;
  BorderStyle border_ = BorderStyle::None;
  bool secure_ = false;
  TextFieldDelegate* delegate_ = nullptr;
};

}  // namespace ui
