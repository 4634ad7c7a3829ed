/*
 * Draws a picture from a seed with a sky, a wavy horizon and a lower band, and writes it with
 * stb_image_write. The pixels depend only on the seed and the size.
 */
#include "Pictures.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <thread>
#include <vector>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace guide {

bool writePicture(const std::filesystem::path& file, int width, int height, unsigned seed) {
  std::filesystem::create_directories(file.parent_path());
  // The scrambled seed gives three channel values, each 7 bits plus 60 and so within 60..187, and
  // its top byte gives 2 to 5 wave periods across the width.
  unsigned h = seed * 2654435761u;
  const int base[3] = {static_cast<int>(h & 0x7F) + 60, static_cast<int>((h >> 8) & 0x7F) + 60,
                       static_cast<int>((h >> 16) & 0x7F) + 60};
  const int bands = 2 + static_cast<int>((h >> 24) % 4);
  std::vector<unsigned char> pixels(static_cast<std::size_t>(width) * height * 3);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      double fy = static_cast<double>(y) / height;
      double fx = static_cast<double>(x) / width;
      // A horizon: sky above, water or land below, with a wavy band.
      double wave = 0.55 + 0.05 * std::sin(fx * 6.2831 * bands + seed);
      // The horizon sits between 0.5 and 0.6 of the height. Pixels below it shade from the base
      // colour and get brighter downwards. Pixels above use the colour rotated by one channel and
      // get brighter towards the top.
      bool below = fy > wave;
      for (int c = 0; c < 3; ++c) {
        // Above the horizon the factor reaches 1.4, so a channel can pass 255, for example 187
        // times 1.4 is about 262. Values are therefore clamped.
        double v = below ? base[c] * (0.6 + 0.3 * fy) : base[(c + 1) % 3] * (1.4 - 0.6 * fy);
        pixels[(static_cast<std::size_t>(y) * width + x) * 3 + c] =
            static_cast<unsigned char>(std::clamp(v, 0.0, 255.0));
      }
    }
  }
  auto path = file.string();
  // The extension must be exactly ".jpg" to get JPEG at quality 80; ".JPG" or ".jpeg" produce PNG
  // data.
  if (file.extension() == ".jpg")
    return stbi_write_jpg(path.c_str(), width, height, 3, pixels.data(), 80) != 0;
  return stbi_write_png(path.c_str(), width, height, 3, pixels.data(), width * 3) != 0;
}

}  // namespace guide
