/*
 * Declares the button control: per-state maps for title, title colour, image and background image,
 * plus a font and three sets of insets. The current* getters resolve the entry for currentState(),
 * falling back to Normal, and displayedText and displayedImages report what those getters resolve.
 */
#pragma once

#include <map>
#include <string>

#include "ui/Control.h"

namespace ui {

enum class ControlState { Normal, Highlighted, Selected, Disabled };
enum class ButtonType { Custom, RoundedRect, DetailDisclosure, InfoLight, ContactAdd };

// A button with a title, image and background per state. The look in force
// follows the platform's fallback: disabled, then selected, then normal.
class Button : public Control {
 public:
  explicit Button(Rect frame = {}, ButtonType type = ButtonType::Custom) : Control(frame), type_(type) {}
  const char* className() const override { return "Button"; }

  ButtonType buttonType() const { return type_; }

  void setTitle(const std::string& title, ControlState state = ControlState::Normal);
  void setTitleColor(const Color& color, ControlState state = ControlState::Normal);
  void setImage(const Image& image, ControlState state = ControlState::Normal);
  void setBackgroundImage(const Image& image, ControlState state = ControlState::Normal);
  // What was set for exactly that state (empty when nothing was).
  std::string titleFor(ControlState state) const;
  Image imageFor(ControlState state) const;
  Image backgroundImageFor(ControlState state) const;

  // The look shown now.
  ControlState currentState() const;
  std::string currentTitle() const;
  Color currentTitleColor() const;
  Image currentImage() const;
  Image currentBackgroundImage() const;
  // Appends the resolved image and then the background to whatever the base view reports, skipping
  // either one when it is empty.
  std::vector<Image> displayedImages() const override {
    auto all = View::displayedImages();
    for (const Image& image : {currentImage(), currentBackgroundImage()})
      if (!image.empty()) all.push_back(image);
    return all;
  }

  const Font& titleFont() const { return font_; }
  void setTitleFont(const Font& font);
  const EdgeInsets& contentEdgeInsets() const { return contentInsets_; }
  void setContentEdgeInsets(const EdgeInsets& insets);
  const EdgeInsets& imageEdgeInsets() const { return imageInsets_; }
  void setImageEdgeInsets(const EdgeInsets& insets);
  const EdgeInsets& titleEdgeInsets() const { return titleInsets_; }
  void setTitleEdgeInsets(const EdgeInsets& insets);

  bool handleTap(Point local) override;
  std::string displayedText() const override { return currentTitle(); }

 private:
  // Defined in the source file, so it is usable only there; it returns the current state's entry,
  // else Normal's, else a default-constructed T.
  template <typename T>
  T lookup(const std::map<ControlState, T>& values) const;

  ButtonType type_;
  // Each map holds only the states that were explicitly set, and a missing state is what triggers
  // the fallback to Normal.
  std::map<ControlState, std::string> titles_;
  std::map<ControlState, Color> titleColors_;
  std::map<ControlState, Image> images_;
  std::map<ControlState, Image> backgrounds_;
  Font font_ = Font::boldSystem(15);
  // All three insets start at zero on every side and are stored exactly as given.
  EdgeInsets contentInsets_, imageInsets_, titleInsets_;
};

}  // namespace ui
