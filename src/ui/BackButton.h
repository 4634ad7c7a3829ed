#pragma once

#include <functional>
#include <memory>

#include "ui/Button.h"

namespace ui {

class ViewController;

// The back button of every pushed screen: 54 x 30 points, the picture
// "hometabs_icon_b_n.png" and the title "返回" in bold 14; a tap pops the
// screen, animated.
class BackButton {
 public:
  static constexpr double kWidth = 54;
  static constexpr double kHeight = 30;
  static constexpr char kImage[] = "hometabs_icon_b_n.png";
  static constexpr char kTitle[] = "返回";

  // Puts the button at the left of the screen's navigation bar.
  static std::shared_ptr<Button> install(ViewController& screen);
  // The same button for a screen whose way back is not a pop (a modal
  // screen closes, a screen leaves its inner view): a tap runs `back`.
  static std::shared_ptr<Button> install(ViewController& screen, std::function<void()> back);
};

}  // namespace ui
