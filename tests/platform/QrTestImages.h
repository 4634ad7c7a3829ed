#pragma once

// Test helper: QR codes drawn with libqrencode as grey frames and picture files.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace platform::testing {

struct GreyFrame {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;
};

// The QR code of text, each module `scale` pixels wide, inside a white quiet
// zone of four modules.
GreyFrame makeQrFrame(const std::string& text, int scale = 4);

// A white frame without any code.
GreyFrame makeBlankFrame(int width, int height);

// The frame with dark and light swapped (a light code on a dark ground).
GreyFrame inverted(const GreyFrame& frame);

// Writes the frame as an RGBA PNG: dark pixels (the modules) in `module`,
// light ones (the ground) in `ground`, each an RGBA colour.
bool writeRgbaPng(const GreyFrame& frame, const std::filesystem::path& file, std::uint32_t module,
                  std::uint32_t ground);

// Writes the frame as a PNG or (quality 90) JPEG file.
bool writePng(const GreyFrame& frame, const std::filesystem::path& file);
bool writeJpeg(const GreyFrame& frame, const std::filesystem::path& file);

}  // namespace platform::testing
