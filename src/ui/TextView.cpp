/*
 * Implements the multi-line text view. It follows the text field's responder and editing path, but
 * is gated by editable_ instead of an enabled flag. It sends no control events, and it reports
 * each accepted edit to the delegate through textViewDidChange after the text has changed.
 */
#include "ui/TextView.h"

#include "ui/Window.h"

namespace ui {

void TextView::setText(std::string text) {
  text_ = std::move(text);
  changed();
}

void TextView::setFont(const Font& font) {
  font_ = font;
  changed();
}

void TextView::setTextColor(const Color& color) {
  textColor_ = color;
  changed();
}

void TextView::setEditable(bool editable) {
  editable_ = editable;
  // Turning editing off also ends any session in progress, so a read-only view never stays first
  // responder.
  if (!editable) resignFirstResponder();
  changed();
}

bool TextView::becomeFirstResponder() {
  auto* w = window();
  if (!w || !editable_) return false;
  if (isFirstResponder()) return true;
  if (delegate_ && !delegate_->textViewShouldBeginEditing(*this)) return false;
  return w->makeFirstResponder(this, this);
}

void TextView::resignFirstResponder() {
  if (auto* w = window(); w && isFirstResponder()) w->makeFirstResponder(nullptr, nullptr);
}

bool TextView::isFirstResponder() const {
  auto* w = window();
  return w && w->firstResponder() == this;
}

void TextView::didBecomeFirstResponder() {
  if (delegate_) delegate_->textViewDidBeginEditing(*this);
}

void TextView::didResignFirstResponder() {
  if (delegate_) delegate_->textViewDidEndEditing(*this);
}

void TextView::replace(TextRange range, const std::string& replacement) {
  if (delegate_ && !delegate_->shouldChangeText(*this, range, replacement)) return;
  text_.replace(range.location, range.length, replacement);
  changed();
  // Runs after changed(), so the delegate reads the new text.
  if (delegate_) delegate_->textViewDidChange(*this);
}

void TextView::insertText(const std::string& text) {
  replace(TextRange{text_.size(), 0}, text);
}

void TextView::deleteBackward() {
  const auto n = lastCharacterLength(text_);
  if (n > 0) replace(TextRange{text_.size() - n, n}, "");
}

bool TextView::handleTap(Point) {
  // A tap on a read-only view returns false and so is reported as not handled.
  if (editable_) becomeFirstResponder();
  return editable_;
}

}  // namespace ui
