#pragma once

#include <filesystem>

namespace platform {

// Lengths in seconds of the compressed commentary formats besides MP3, read
// from their containers without decoding. Each throws std::runtime_error
// when the file is not of its format or is cut short.

// Ogg Vorbis: the last page's granule position over the sample rate of the
// identification header.
double oggVorbisDuration(const std::filesystem::path& file);
// MP4/M4A: the movie header's duration over its time scale.
double mp4Duration(const std::filesystem::path& file);
// Raw AAC in ADTS frames: 1024 samples per raw block, counted frame by frame.
double adtsDuration(const std::filesystem::path& file);

}  // namespace platform
