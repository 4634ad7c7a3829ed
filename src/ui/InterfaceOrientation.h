#pragma once

namespace ui {

// How the phone is held, and so which way up the screen on top is drawn.
// Landscape turns the window to 480 x 320 points.
enum class InterfaceOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight };

inline bool isLandscape(InterfaceOrientation orientation) {
  return orientation == InterfaceOrientation::LandscapeLeft ||
         orientation == InterfaceOrientation::LandscapeRight;
}

}  // namespace ui
