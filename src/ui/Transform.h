#pragma once

#include <cmath>

#include "ui/Geometry.h"

namespace ui {

// Where the point `p` (in the coordinates of `frame`) is shown once the
// rectangle `frame` is scaled and turned (radians, clockwise) about its
// anchor, given in units of its size ((0.5, 0.5): its centre).
inline Point transformAbout(const Rect& frame, Point unitAnchor, Point p, double scale, double rotation) {
  const Point anchor{frame.x() + unitAnchor.x * frame.width(), frame.y() + unitAnchor.y * frame.height()};
  const double dx = (p.x - anchor.x) * scale, dy = (p.y - anchor.y) * scale;
  const double c = std::cos(rotation), s = std::sin(rotation);
  return Point{anchor.x + dx * c - dy * s, anchor.y + dx * s + dy * c};
}

}  // namespace ui
