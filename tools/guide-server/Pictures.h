#pragma once

#include <filesystem>

namespace guide {

// Writes a small generated picture (folders made as needed) (soft gradient with a few bands, colours
// taken from `seed`); JPEG for ".jpg", PNG otherwise. False when writing failed.
bool writePicture(const std::filesystem::path& file, int width, int height, unsigned seed);

}  // namespace guide
