/*
 * Implements the single-line text field. Setters store a property and call changed(), and editing
 * starts and ends through the window's first-responder switch. Typed input from TextInput arrives
 * at insertText, deleteBackward and returnKey. The first two both funnel into replace, which asks
 * the delegate, edits the bytes and sends EditingChanged.
 */
#include "ui/TextField.h"

#include "ui/Window.h"

namespace ui {

// Walks back over UTF-8 continuation bytes (top bits 10). For "a" followed by the bytes 0xC3 0xA9,
// the last byte is a continuation byte and the one before it is not, so the result is 2.
std::size_t lastCharacterLength(const std::string& text) {
  if (text.empty()) return 0;
  std::size_t n = 1;
  while (n < text.size() && (static_cast<unsigned char>(text[text.size() - n]) & 0xC0) == 0x80)
    ++n;
  return n;
}

void TextField::setText(std::string text) {
  text_ = std::move(text);
  changed();
}

void TextField::setPlaceholder(std::string placeholder) {
  placeholder_ = std::move(placeholder);
  changed();
}

void TextField::setFont(const Font& font) {
  font_ = font;
  changed();
}

void TextField::setTextColor(const Color& color) {
  textColor_ = color;
  changed();
}

void TextField::setTextAlignment(TextAlignment alignment) {
  alignment_ = alignment;
  changed();
}

void TextField::setBorderStyle(BorderStyle style) {
  border_ = style;
  changed();
}

void TextField::setSecureTextEntry(bool secure) {
  secure_ = secure;
  changed();
}

bool TextField::becomeFirstResponder() {
  auto* w = window();
  if (!w || !enabled()) return false;
  // An already-active field returns true without asking the delegate again; the window and enabled
  // checks come first, so a detached or disabled field never asks.
  if (isFirstResponder()) return true;
  if (delegate_ && !delegate_->textFieldShouldBeginEditing(*this)) return false;
  return w->makeFirstResponder(this, this);
}

void TextField::resignFirstResponder() {
  if (auto* w = window(); w && isFirstResponder()) w->makeFirstResponder(nullptr, nullptr);
}

bool TextField::isFirstResponder() const {
  auto* w = window();
  return w && w->firstResponder() == this;
}

void TextField::didBecomeFirstResponder() {
  // The control event goes out before the delegate hears of it.
  sendActions(ControlEvent::EditingDidBegin);
  if (delegate_) delegate_->textFieldDidBeginEditing(*this);
}

void TextField::didResignFirstResponder() {
  sendActions(ControlEvent::EditingDidEnd);
  if (delegate_) delegate_->textFieldDidEndEditing(*this);
}

bool TextField::replace(TextRange range, const std::string& replacement) {
  // A veto leaves the text untouched and sends no EditingChanged; the range is in bytes, as
  // TextRange is.
  if (delegate_ && !delegate_->shouldChangeCharacters(*this, range, replacement)) return false;
  text_.replace(range.location, range.length, replacement);
  changed();
  sendActions(ControlEvent::EditingChanged);
  return true;
}

void TextField::insertText(const std::string& text) {
  replace(TextRange{text_.size(), 0}, text);
}

void TextField::deleteBackward() {
  const auto n = lastCharacterLength(text_);
  // Removes the whole last character rather than one byte, and does nothing on empty text.
  if (n > 0) replace(TextRange{text_.size() - n, n}, "");
}

void TextField::returnKey() {
  // The delegate may suppress EditingDidEndOnExit; the field stays first responder either way,
  // since nothing here resigns it.
  if (delegate_ && !delegate_->textFieldShouldReturn(*this)) return;
  sendActions(ControlEvent::EditingDidEndOnExit);
}

bool TextField::handleTap(Point) {
  // The tap counts as handled even when the field is disabled or the delegate refuses editing.
  becomeFirstResponder();
  return true;
}

}  // namespace ui
