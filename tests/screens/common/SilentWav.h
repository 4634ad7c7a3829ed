#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace wandora::testing {

// A silent WAV of the given length (8 kHz, 8-bit mono): a commentary the
// headless audio player can open and time.
inline void writeSilentWav(const std::filesystem::path& file, double seconds) {
  const std::uint32_t rate = 8000;
  const auto samples = static_cast<std::uint32_t>(seconds * rate);
  std::ofstream out(file, std::ios::binary);
  auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  out.write("RIFF", 4);
  u32(36 + samples);
  out.write("WAVEfmt ", 8);
  u32(16);
  u16(1);
  u16(1);
  u32(rate);
  u32(rate);
  u16(1);
  u16(8);
  out.write("data", 4);
  u32(samples);
  std::string silence(samples, '\x80');
  out.write(silence.data(), static_cast<std::streamsize>(silence.size()));
}

}  // namespace wandora::testing
