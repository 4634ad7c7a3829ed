#include "QrTestImages.h"

#include <memory>

#include <qrencode.h>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace platform::testing {

GreyFrame makeQrFrame(const std::string& text, int scale) {
  std::unique_ptr<QRcode, void (*)(QRcode*)> code(QRcode_encodeString8bit(text.c_str(), 0, QR_ECLEVEL_M),
                                                  QRcode_free);
  GreyFrame frame;
  if (!code) return frame;
  const int quiet = 4;
  const int modules = code->width + 2 * quiet;
  frame.width = frame.height = modules * scale;
  frame.pixels.assign(static_cast<std::size_t>(frame.width) * frame.height, 255);
  for (int y = 0; y < code->width; ++y) {
    for (int x = 0; x < code->width; ++x) {
      if (!(code->data[y * code->width + x] & 1)) continue;  // bit 0: dark module
      for (int dy = 0; dy < scale; ++dy)
        for (int dx = 0; dx < scale; ++dx)
          frame.pixels[static_cast<std::size_t>((y + quiet) * scale + dy) * frame.width +
                       (x + quiet) * scale + dx] = 0;
    }
  }
  return frame;
}

GreyFrame makeBlankFrame(int width, int height) {
  return {width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height, 255)};
}

GreyFrame inverted(const GreyFrame& frame) {
  GreyFrame out = frame;
  for (auto& level : out.pixels)
    level = static_cast<std::uint8_t>(255 - level);
  return out;
}

bool writeRgbaPng(const GreyFrame& frame, const std::filesystem::path& file, std::uint32_t module,
                  std::uint32_t ground) {
  std::vector<std::uint8_t> rgba;
  rgba.reserve(frame.pixels.size() * 4);
  for (auto level : frame.pixels) {
    const std::uint32_t colour = level < 128 ? module : ground;
    for (int shift : {24, 16, 8, 0})
      rgba.push_back(static_cast<std::uint8_t>(colour >> shift));
  }
  return stbi_write_png(file.string().c_str(), frame.width, frame.height, 4, rgba.data(), frame.width * 4) !=
         0;
}

bool writePng(const GreyFrame& frame, const std::filesystem::path& file) {
  return stbi_write_png(file.string().c_str(), frame.width, frame.height, 1, frame.pixels.data(),
                        frame.width) != 0;
}

bool writeJpeg(const GreyFrame& frame, const std::filesystem::path& file) {
  return stbi_write_jpg(file.string().c_str(), frame.width, frame.height, 1, frame.pixels.data(), 90) != 0;
}

}  // namespace platform::testing
