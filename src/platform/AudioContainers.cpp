/*
 * Reads the playing time of Ogg Vorbis, MP4 and ADTS AAC files from their container structures
 * without decoding any audio. Each duration function finds the file size with `sizeOf` and opens
 * its own stream. It reads fixed byte ranges through `readAt` and builds integers with `bigEndian`
 * or `littleEndian`. When the structure is not as expected, it throws the error made by
 * `notAudio`.
 */
#include "platform/AudioContainers.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <string>
#include <system_error>

namespace platform {
namespace {

namespace fs = std::filesystem;

std::runtime_error notAudio(const fs::path& file, const std::string& why) {
  return std::runtime_error(file.string() + " is not a playable audio file: " + why);
}

// The first byte is most significant: bytes 00 00 01 00 give 256.
std::uint64_t bigEndian(const unsigned char* p, int bytes) {
  std::uint64_t value = 0;
  for (int i = 0; i < bytes; ++i)
    value = value << 8 | p[i];
  return value;
}

// The last byte is most significant: bytes 44 AC 00 00 give 0xAC44, which is 44100.
std::uint64_t littleEndian(const unsigned char* p, int bytes) {
  std::uint64_t value = 0;
  for (int i = bytes - 1; i >= 0; --i)
    value = value << 8 | p[i];
  return value;
}

std::uintmax_t sizeOf(const fs::path& file) {
  std::error_code ec;
  const auto size = fs::file_size(file, ec);
  if (ec) throw std::runtime_error("cannot read " + file.string());
  return size;
}

bool readAt(std::ifstream& in, std::uint64_t offset, void* into, std::size_t bytes) {
  // A previous read that hit the end leaves fail bits set, and without this clear the seek and
  // every later read would fail.
  in.clear();
  in.seekg(static_cast<std::streamoff>(offset));
  return static_cast<bool>(in.read(static_cast<char*>(into), static_cast<std::streamsize>(bytes)));
}

}  // namespace

double oggVorbisDuration(const fs::path& file) {
  const auto size = sizeOf(file);
  std::ifstream in(file, std::ios::binary);
  // First page: 27 header bytes, the segment table, then the identification
  // packet "\x01vorbis", version (4), channels (1), sample rate (4).
  std::array<unsigned char, 27 + 255 + 16> first{};
  // A file shorter than the buffer is read only as far as it goes.
  const std::size_t got = static_cast<std::size_t>(std::min<std::uintmax_t>(size, first.size()));
  // At least 28 bytes are required so that first[26], the segment count, can be read.
  if (!readAt(in, 0, first.data(), got) || got < 28 || std::memcmp(first.data(), "OggS", 4) != 0)
    throw notAudio(file, "no Ogg page");
  // The identification packet follows the 27 header bytes and one byte per segment, so one segment
  // puts it at 28.
  const std::size_t packet = 27 + first[26];
  // The packet takes 16 bytes: 7 for the signature, 4 for the version, 1 for the channel count and
  // 4 for the rate. That places the rate at offset 12.
  if (packet + 16 > got || std::memcmp(first.data() + packet, "\x01vorbis", 7) != 0)
    throw notAudio(file, "an Ogg stream that is not Vorbis");
  const auto rate = littleEndian(first.data() + packet + 12, 4);
  if (rate == 0) throw notAudio(file, "Vorbis with a zero sample rate");
  // The last page: search the tail backwards for its capture pattern.
  const std::uintmax_t tailSize = std::min<std::uintmax_t>(size, 65536);
  std::string tail(tailSize, '\0');
  if (!readAt(in, size - tailSize, tail.data(), tailSize)) throw notAudio(file, "unreadable end");
  // The search runs backwards from the end and stops after a match at 0, so `at - 1` never wraps
  // around.
  for (auto at = tail.rfind("OggS"); at != std::string::npos;
       at = at == 0 ? std::string::npos : tail.rfind("OggS", at - 1)) {
    // A match too close to the tail's end to hold the 27-byte header is skipped.
    if (at + 27 > tail.size()) continue;
    const auto* page = reinterpret_cast<const unsigned char*>(tail.data() + at);
    if (page[4] != 0) continue;  // not a page header (version 0) but packet data
    const std::uint64_t granule = littleEndian(page + 6, 8);
    // A page on which no packet ends carries granule -1.
    if (granule == ~std::uint64_t{0}) continue;
    // Flag 0x04 marks the last page. If the newest page with a granule lacks it, the stream does
    // not end there.
    if ((page[5] & 0x04) == 0) throw notAudio(file, "cut short (no last page)");
    // For example, granule 441000 at 44100 Hz gives 10.0 seconds.
    return static_cast<double>(granule) / static_cast<double>(rate);
  }
  throw notAudio(file, "no Ogg page at the end");
}

double mp4Duration(const fs::path& file) {
  const auto size = sizeOf(file);
  std::ifstream in(file, std::ios::binary);
  // Boxes of the top level, then inside "moov" for "mvhd".
  auto findBox = [&](std::uint64_t from, std::uint64_t end, const char* type, std::uint64_t& bodyStart,
                     std::uint64_t& bodyEnd) {
    // Walks sibling boxes between from and end. Each box starts with a 32-bit big-endian size,
    // then a four-character type.
    std::uint64_t at = from;
    while (at + 8 <= end) {
      unsigned char header[16];
      if (!readAt(in, at, header, 8)) return false;
      std::uint64_t boxSize = bigEndian(header, 4);
      std::uint64_t headerSize = 8;
      // A size of 1 means a 64-bit size follows, which makes the header 16 bytes.
      if (boxSize == 1) {
        if (!readAt(in, at + 8, header + 8, 8)) return false;
        boxSize = bigEndian(header + 8, 8);
        headerSize = 16;
      } else if (boxSize == 0) {
        boxSize = end - at;  // to the end of the enclosing space
      }
      // Requiring boxSize to be at least the header size also guarantees `at` advances, so the
      // loop cannot spin on a zero-length box.
      if (boxSize < headerSize || at + boxSize > end) return false;
      if (std::memcmp(header + 4, type, 4) == 0) {
        bodyStart = at + headerSize;
        bodyEnd = at + boxSize;
        return true;
      }
      at += boxSize;
    }
    return false;
  };
  std::uint64_t moovStart = 0, moovEnd = 0, mvhdStart = 0, mvhdEnd = 0;
  if (!findBox(0, size, "moov", moovStart, moovEnd)) throw notAudio(file, "an MP4 file without a movie box");
  // "mvhd" is looked for only among the children of "moov", not at the top level.
  if (!findBox(moovStart, moovEnd, "mvhd", mvhdStart, mvhdEnd))
    throw notAudio(file, "an MP4 file without a movie header");
  unsigned char body[32];
  const std::size_t bodySize =
      static_cast<std::size_t>(std::min<std::uint64_t>(mvhdEnd - mvhdStart, sizeof body));
  if (bodySize < 20 || !readAt(in, mvhdStart, body, bodySize)) throw notAudio(file, "short MP4 movie header");
  std::uint64_t timescale = 0, duration = 0;
  // Version 1 has 8-byte creation and modification times, so the time scale sits at 20 and the
  // 8-byte duration at 24. Version 0 uses 4-byte fields, putting them at 12 and 16.
  if (body[0] == 1) {
    if (bodySize < 32) throw notAudio(file, "short MP4 movie header");
    timescale = bigEndian(body + 20, 4);
    duration = bigEndian(body + 24, 8);
  } else {
    timescale = bigEndian(body + 12, 4);
    duration = bigEndian(body + 16, 4);
  }
  if (timescale == 0) throw notAudio(file, "MP4 with a zero time scale");
  // For example, duration 90500 over time scale 1000 gives 90.5 seconds.
  return static_cast<double>(duration) / static_cast<double>(timescale);
}

double adtsDuration(const fs::path& file) {
  // Indexed by the header's 4-bit sampling frequency index, so index 4 means 44100. Indexes of 13
  // or more end the count.
  static constexpr std::array<int, 13> kRates = {96000, 88200, 64000, 48000, 44100, 32000, 24000,
                                                 22050, 16000, 12000, 11025, 8000,  7350};
  const auto size = sizeOf(file);
  std::ifstream in(file, std::ios::binary);
  std::uint64_t at = 0, blocks = 0;
  int rate = 0;
  while (at + 7 <= size) {
    unsigned char header[7];
    if (!readAt(in, at, header, 7)) break;
    // Checks the 12-bit sync word and zero layer bits, leaving the version and protection bits
    // free. The first bytes that fail this end the count.
    if (header[0] != 0xFF || (header[1] & 0xF6) != 0xF0) break;
    const int rateIndex = (header[2] >> 2) & 0xF;
    if (rateIndex >= static_cast<int>(kRates.size())) break;
    // The rate of the last frame read is the one used for the whole file.
    rate = kRates[static_cast<std::size_t>(rateIndex)];
    // The 13-bit frame length includes the header and spans bytes 3 to 5. For example, 0 high
    // bits, 0x2E and 3 give 371.
    const std::uint64_t length = (static_cast<std::uint64_t>(header[3] & 0x03) << 11) |
                                 (static_cast<std::uint64_t>(header[4]) << 3) | (header[5] >> 5);
    if (length < 7 || at + length > size) break;  // a frame cut short ends the count
    // The low two bits hold the number of raw blocks minus one.
    blocks += (header[6] & 0x03) + 1;
    at += length;
  }
  if (blocks == 0 || rate == 0) throw notAudio(file, "no AAC (ADTS) frame");
  // For example, 431 blocks at 44100 Hz gives 431 × 1024 / 44100, about 10.01 seconds.
  return static_cast<double>(blocks * 1024) / rate;
}

}  // namespace platform
