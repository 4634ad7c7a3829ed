// stb is compiled into this file only, with internal linkage, so other files
// of the program may carry their own copies.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_RESIZE_STATIC
#define STB_IMAGE_RESIZE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#include <stb_image.h>
#include <stb_image_resize.h>
#include <stb_image_write.h>
#pragma GCC diagnostic pop

#include <fstream>
#include <iterator>

#include "platform/Bitmap.h"

namespace platform {

std::optional<Bitmap> decodeBitmap(const std::vector<std::uint8_t>& bytes) {
  if (bytes.empty()) return std::nullopt;
  int w = 0, h = 0, channels = 0;
  unsigned char* pixels =
      stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels, 4);
  if (!pixels) return std::nullopt;
  Bitmap bitmap;
  bitmap.width = w;
  bitmap.height = h;
  bitmap.rgba.assign(pixels, pixels + static_cast<std::size_t>(w) * h * 4);
  stbi_image_free(pixels);
  return bitmap;
}

std::optional<Bitmap> decodeBitmapFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return decodeBitmap(bytes);
}

std::optional<std::pair<int, int>> bitmapFileSize(const std::filesystem::path& file) {
  int w = 0, h = 0, channels = 0;
  if (!stbi_info(file.c_str(), &w, &h, &channels)) return std::nullopt;
  return std::make_pair(w, h);
}

Bitmap resizeBitmap(const Bitmap& source, int width, int height) {
  Bitmap out;
  if (source.empty() || width <= 0 || height <= 0) return out;
  out.width = width;
  out.height = height;
  out.rgba.resize(static_cast<std::size_t>(width) * height * 4);
  // Premultiplied-alpha resampling (alpha channel 3), like drawing the
  // picture into a premultiplied bitmap context.
  stbir_resize_uint8_generic(source.rgba.data(), source.width, source.height, 0, out.rgba.data(), width,
                             height, 0, 4, 3, 0, STBIR_EDGE_CLAMP, STBIR_FILTER_DEFAULT,
                             STBIR_COLORSPACE_SRGB, nullptr);
  return out;
}

namespace {

void appendBytes(void* context, void* data, int size) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(context);
  auto* bytes = static_cast<std::uint8_t*>(data);
  out->insert(out->end(), bytes, bytes + size);
}

}  // namespace

std::vector<std::uint8_t> encodePng(const Bitmap& bitmap) {
  std::vector<std::uint8_t> out;
  if (bitmap.empty()) return out;
  stbi_write_png_to_func(appendBytes, &out, bitmap.width, bitmap.height, 4, bitmap.rgba.data(),
                         bitmap.width * 4);
  return out;
}

std::vector<std::uint8_t> encodeJpeg(const Bitmap& bitmap, int quality) {
  std::vector<std::uint8_t> out;
  if (bitmap.empty()) return out;
  stbi_write_jpg_to_func(appendBytes, &out, bitmap.width, bitmap.height, 4, bitmap.rgba.data(), quality);
  return out;
}

}  // namespace platform
