#pragma once

#include <memory>
#include <string>

#include "ui/Label.h"

namespace ui {

class ViewController;

// The scrolling title of detail screens: a 150 x 44-point area at x = 85 of
// the navigation bar in which a white single-line label, as wide as its text
// in the 20-point system font, moves from x = 150 to x = -width in
// width x 4 / 150 seconds and starts again, without end.
class UINavgationBar_titleview : public View {
 public:
  static constexpr double kX = 85;
  static constexpr double kWidth = 150;
  static constexpr double kHeight = 44;

  explicit UINavgationBar_titleview(const std::string& title);
  const char* className() const override { return "UINavgationBar_titleview"; }

  static Font titleFont() { return Font::system(20); }
  // Whether a title is too wide for the ordinary title.
  static bool needsScrolling(const std::string& title);
  // Gives the screen its title: the ordinary title when it fits, otherwise
  // this area in the screen's navigation bar (replacing one shown before),
  // removed when the screen has disappeared; screens give it again each time
  // they are about to appear. Returns the area (null for an ordinary title).
  static std::shared_ptr<UINavgationBar_titleview> applyTitle(ViewController& screen,
                                                              const std::string& title);

  Label& label() { return *label_; }
  // Seconds for one pass of the text.
  double passSeconds() const { return label_->frame().width() * 4 / kWidth; }
  // Starts the endless movement.
  void start();

 private:
  std::shared_ptr<Label> label_;
};

}  // namespace ui
