#include "ui/SearchBar.h"

namespace ui {
namespace {
constexpr char kCancelTitle[] = "取消";
constexpr double kCancelWidth = 60;
}  // namespace

// Wraps a rounded text field and a hidden cancel button in a bar that forwards the field's edits,
// focus changes and return key to its own delegate.
SearchBar::SearchBar(Rect frame) : View(frame) {
  field_ = make<TextField>();
  field_->setBorderStyle(BorderStyle::RoundedRect);
  field_->returnKeyType = ReturnKeyType::Search;
  // The bar is the field's delegate, so the field's begin, end and return events reach the
  // callbacks below.
  field_->setDelegate(this);
  field_->addTarget(ControlEvent::EditingChanged, [this](Control&) {
    if (delegate_) delegate_->textDidChange(*this, field_->text());
  });
  cancel_ = make<Button>(Rect(), ButtonType::RoundedRect);
  cancel_->setTitle(kCancelTitle);
  cancel_->setHidden(true);
  cancel_->addTarget(ControlEvent::TouchUpInside, [this](Control&) {
    if (delegate_) delegate_->cancelButtonClicked(*this);
  });
  // The background starts as the default tint.
  setBackgroundColor(tint_);
  addSubview(field_);
  addSubview(cancel_);
  layoutSubviews();
}

void SearchBar::setText(const std::string& text) {
  field_->setText(text);
  // The delegate is told of the change even when the text is set in code, not only on typing.
  if (delegate_) delegate_->textDidChange(*this, text);
}

void SearchBar::setShowsCancelButton(bool shows) {
  cancel_->setHidden(!shows);
  layoutSubviews();
}

void SearchBar::setTintColor(const Color& color) {
  tint_ = color;
  setBackgroundColor(color);
}

void SearchBar::layoutSubviews() {
  const double w = frame().width();
  const double h = frame().height();
  // The field fills the width less 8-point margins, giving up 66 points to the cancel button when
  // it shows; at width 320 that is 304 or 238.
  const double fieldWidth = w - 16 - (showsCancelButton() ? kCancelWidth + 6 : 0);
  field_->setFrame(Rect(8, (h - 31) / 2, fieldWidth, 31));
  // The button is always placed at the right edge, 60 wide at x = 252 for width 320, whether
  // hidden or not.
  cancel_->setFrame(Rect(w - 8 - kCancelWidth, (h - 30) / 2, kCancelWidth, 30));
}

bool SearchBar::textFieldShouldBeginEditing(TextField&) {
  // Without a delegate, editing may always begin.
  return !delegate_ || delegate_->searchBarShouldBeginEditing(*this);
}

void SearchBar::textFieldDidBeginEditing(TextField&) {
  if (delegate_) delegate_->searchBarTextDidBeginEditing(*this);
}

bool SearchBar::textFieldShouldReturn(TextField&) {
  if (delegate_) delegate_->searchButtonClicked(*this);
  // The search key only reports the click; returning false leaves the field to handle nothing
  // more.
  return false;
}

void SearchBar::textFieldDidEndEditing(TextField&) {
  if (delegate_) delegate_->searchBarTextDidEndEditing(*this);
}

}  // namespace ui
