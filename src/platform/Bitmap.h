#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// A decoded picture: 8-bit RGBA rows, no padding.
struct Bitmap {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;

  bool empty() const { return width <= 0 || height <= 0; }
};

// JPEG, PNG, GIF or BMP bytes to RGBA; none when the data is not a picture
// (a truncated download, an error page).
std::optional<Bitmap> decodeBitmap(const std::vector<std::uint8_t>& bytes);
std::optional<Bitmap> decodeBitmapFile(const std::filesystem::path& file);
// Width and height without decoding the pixels.
std::optional<std::pair<int, int>> bitmapFileSize(const std::filesystem::path& file);

// The picture redrawn at exactly width x height with smoothing.
Bitmap resizeBitmap(const Bitmap& source, int width, int height);

std::vector<std::uint8_t> encodePng(const Bitmap& bitmap);
std::vector<std::uint8_t> encodeJpeg(const Bitmap& bitmap, int quality = 90);

}  // namespace platform
