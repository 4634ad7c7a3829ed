/*
 * Stores a button's titles, title colours and images per control state, and picks the entry for
 * the current state, falling back to the Normal entry and then to an empty or default value. Every
 * setter calls changed() after storing, and a tap on an enabled button fires TouchDown, then
 * TouchUpInside, then the base view's handling.
 */
#include "ui/Button.h"

namespace ui {

void Button::setTitle(const std::string& title, ControlState state) {
  titles_[state] = title;
  changed();
}

void Button::setTitleColor(const Color& color, ControlState state) {
  titleColors_[state] = color;
  changed();
}

void Button::setImage(const Image& image, ControlState state) {
  images_[state] = image;
  changed();
}

void Button::setBackgroundImage(const Image& image, ControlState state) {
  backgrounds_[state] = image;
  changed();
}

std::string Button::titleFor(ControlState state) const {
  auto it = titles_.find(state);
  return it == titles_.end() ? std::string() : it->second;
}

Image Button::imageFor(ControlState state) const {
  auto it = images_.find(state);
  return it == images_.end() ? Image() : it->second;
}

Image Button::backgroundImageFor(ControlState state) const {
  auto it = backgrounds_.find(state);
  return it == backgrounds_.end() ? Image() : it->second;
}

// Disabled wins over highlighted, and highlighted wins over selected, so a button that is both
// selected and highlighted shows its Highlighted look.
ControlState Button::currentState() const {
  if (!enabled()) return ControlState::Disabled;
  if (highlighted()) return ControlState::Highlighted;
  if (selected()) return ControlState::Selected;
  return ControlState::Normal;
}

template <typename T>
T Button::lookup(const std::map<ControlState, T>& values) const {
  auto it = values.find(currentState());
  if (it == values.end()) it = values.find(ControlState::Normal);
  return it == values.end() ? T() : it->second;
}

std::string Button::currentTitle() const {
  return lookup(titles_);
}

Color Button::currentTitleColor() const {
  auto it = titleColors_.find(currentState());
  if (it == titleColors_.end()) it = titleColors_.find(ControlState::Normal);
  if (it != titleColors_.end()) return it->second;
  // With no colour for the state or for Normal, a RoundedRect button falls back to this fixed
  // colour and every other type to white.
  return type_ == ButtonType::RoundedRect ? rgb(50, 79, 133) : kWhite;
}

Image Button::currentImage() const {
  return lookup(images_);
}
Image Button::currentBackgroundImage() const {
  return lookup(backgrounds_);
}

void Button::setTitleFont(const Font& font) {
  font_ = font;
  changed();
}

void Button::setContentEdgeInsets(const EdgeInsets& insets) {
  contentInsets_ = insets;
  changed();
}

void Button::setImageEdgeInsets(const EdgeInsets& insets) {
  imageInsets_ = insets;
  changed();
}

void Button::setTitleEdgeInsets(const EdgeInsets& insets) {
  titleInsets_ = insets;
  changed();
}

bool Button::handleTap(Point local) {
  if (!enabled()) return true;  // a disabled button swallows the touch
  sendActions(ControlEvent::TouchDown);
  sendActions(ControlEvent::TouchUpInside);
  // The base handling runs only after both events' actions have returned.
  View::handleTap(local);
  return true;
}

}  // namespace ui
