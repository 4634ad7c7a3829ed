/*
 * Plain point, size, rectangle and inset values in points, each with memberwise equality.
 */
#pragma once

#include <algorithm>

namespace ui {

// Geometry in points (1 point = `scale` pixels in a backend).
struct Point {
  double x = 0.0;
  double y = 0.0;
  bool operator==(const Point&) const = default;
};

struct Size {
  double width = 0.0;
  double height = 0.0;
  bool operator==(const Size&) const = default;
};

struct Rect {
  Point origin;
  Size size;

  Rect() = default;
  Rect(double x, double y, double w, double h) : origin{x, y}, size{w, h} {}
  Rect(Point o, Size s) : origin(o), size(s) {}

  double x() const { return origin.x; }
  double y() const { return origin.y; }
  double width() const { return size.width; }
  double height() const { return size.height; }
  double maxX() const { return origin.x + size.width; }
  double maxY() const { return origin.y + size.height; }
  // Example: Rect(10, 0, 40, 0).midX() is 30.
  double midX() const { return origin.x + size.width / 2; }
  double midY() const { return origin.y + size.height / 2; }
  // The test is half-open: Rect(0, 0, 10, 10) contains (0, 0) and (9.9, 5) but not (10, 5), so
  // rectangles that touch never both contain the same point.
  bool contains(Point p) const { return p.x >= x() && p.y >= y() && p.x < maxX() && p.y < maxY(); }
  // Every coordinate is compared exactly, with no allowance for floating-point rounding.
  bool operator==(const Rect&) const = default;
};

struct EdgeInsets {
  double top = 0.0;
  double left = 0.0;
  double bottom = 0.0;
  double right = 0.0;
  bool operator==(const EdgeInsets&) const = default;
};

}  // namespace ui
