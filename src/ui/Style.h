#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/Color.h"
#include "ui/Geometry.h"

namespace ui {

using Color = wandora::Color;

inline Color rgb(int r, int g, int b, double a = 1.0) {
  return Color{r / 255.0, g / 255.0, b / 255.0, a};
}
inline const Color kClear{0, 0, 0, 0};
inline const Color kBlack{0, 0, 0, 1};
inline const Color kWhite{1, 1, 1, 1};

// Font as the screens name it: family ("" is the system font), point size, bold.
struct Font {
  std::string family;
  double size = 17.0;
  bool bold = false;

  static Font system(double size) { return Font{"", size, false}; }
  static Font boldSystem(double size) { return Font{"", size, true}; }
  static Font named(std::string family, double size) { return Font{std::move(family), size, false}; }
  bool operator==(const Font&) const = default;
};

// A picture: a resource name (looked up under resources/), a file path or
// encoded bytes. Empty when none of them is set.
struct Image {
  std::string resourceName;
  std::string file;
  std::vector<std::uint8_t> bytes;
  // Stretchable caps for backgrounds (0 = not stretchable).
  int leftCapWidth = 0;
  int topCapHeight = 0;

  static Image named(std::string name) {
    Image image;
    image.resourceName = std::move(name);
    return image;
  }
  static Image fromFile(std::string path) {
    Image image;
    image.file = std::move(path);
    return image;
  }
  static Image fromBytes(std::vector<std::uint8_t> data) {
    Image image;
    image.bytes = std::move(data);
    return image;
  }
  bool empty() const { return resourceName.empty() && file.empty() && bytes.empty(); }
  // The picture's size in points (its pixels; a "@2x" resource counts half),
  // zero when it cannot be read. Resource sizes are remembered.
  Size size() const;
  bool operator==(const Image&) const = default;
};

enum class TextAlignment { Left, Center, Right };
enum class ContentMode { ScaleToFill, AspectFit, AspectFill, Center, Top, Left };

}  // namespace ui
