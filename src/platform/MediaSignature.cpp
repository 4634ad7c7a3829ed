/*
 * Tells what a downloaded file really holds from its first bytes and, when asked, checks that the
 * file is whole. pictureFormatOf, audioFormatOf and isZipSignature match fixed signatures at the
 * start of a head read by readHead. describeContent combines them with a few text tests to give a
 * short name for messages. unexpectedContent reads the head and rejects a wrong signature using
 * that name; under kDecode it goes on to decode the picture, measure the audio or look for the
 * zip's central directory.
 */
#include "platform/MediaSignature.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <fstream>
#include <system_error>

#include "platform/AudioPlayer.h"
#include "platform/Bitmap.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

bool startsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

// The bytes at [pos, pos + n) as far as the text has them.
std::string_view part(std::string_view text, std::size_t pos, std::size_t n) {
  // A position past the end gives an empty view, and substr clips n, so a short head makes
  // comparisons fail instead of throwing.
  return pos <= text.size() ? text.substr(pos, n) : std::string_view();
}

unsigned char byteAt(std::string_view text, std::size_t i) {
  // Bytes past the end read as 0, so a head shorter than three bytes fails the frame tests.
  return i < text.size() ? static_cast<unsigned char>(text[i]) : 0;
}

// An MPEG audio frame header (layer I to III, a usable bit rate and sample
// rate) at the start of the bytes.
bool mpegFrameAt(std::string_view head) {
  const unsigned char b1 = byteAt(head, 1), b2 = byteAt(head, 2);
  if (byteAt(head, 0) != 0xFF || (b1 & 0xE0) != 0xE0) return false;
  const int version = (b1 >> 3) & 3, layer = (b1 >> 1) & 3;
  const int bitrate = b2 >> 4, rate = (b2 >> 2) & 3;
  return version != 1 && layer != 0 && bitrate != 15 && rate != 3;
}

// An ADTS frame header of AAC: the sync word with the layer bits 00.
bool adtsFrameAt(std::string_view head) {
  return byteAt(head, 0) == 0xFF && (byteAt(head, 1) & 0xF6) == 0xF0 && ((byteAt(head, 2) >> 2) & 0xF) < 13;
}

std::string lowerPrefix(std::string_view text, std::size_t n) {
  std::string out(text.substr(0, n));
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
  return out;
}

const char* pictureName(PictureFormat format) {
  switch (format) {
    case PictureFormat::kJpeg:
      return "a JPEG picture";
    case PictureFormat::kPng:
      return "a PNG picture";
    case PictureFormat::kGif:
      return "a GIF picture";
    case PictureFormat::kBmp:
      return "a BMP picture";
    case PictureFormat::kNone:
      break;
  }
  return "";
}

const char* audioName(AudioFormat format) {
  switch (format) {
    case AudioFormat::kMp3:
      return "MP3 audio";
    case AudioFormat::kOggVorbis:
      return "Ogg Vorbis audio";
    case AudioFormat::kMp4:
      return "MP4/M4A audio";
    case AudioFormat::kAdtsAac:
      return "AAC audio";
    case AudioFormat::kWav:
      return "WAV audio";
    case AudioFormat::kNone:
      break;
  }
  return "";
}

// The end-of-central-directory record sits in the last 64 KiB + 22 bytes of
// a whole zip; a cut transfer has none.
bool zipHasDirectory(const fs::path& file) {
  std::error_code ec;
  const auto size = fs::file_size(file, ec);
  if (ec || size < 22) return false;
  // For example, a 1,000,000-byte file is read from offset 934,443 for 65,557 bytes, while a
  // 100-byte file is read whole from offset 0.
  const std::uintmax_t tail = std::min<std::uintmax_t>(size, 65535 + 22);
  std::ifstream in(file, std::ios::binary);
  in.seekg(static_cast<std::streamoff>(size - tail));
  std::string bytes(tail, '\0');
  if (!in.read(bytes.data(), static_cast<std::streamsize>(tail))) return false;
  // rfind finds the record anywhere in the tail, not only at a fixed offset.
  return bytes.rfind(std::string("PK\x05\x06", 4)) != std::string::npos;
}

}  // namespace

PictureFormat pictureFormatOf(std::string_view head) {
  if (startsWith(head, "\xFF\xD8\xFF")) return PictureFormat::kJpeg;
  if (startsWith(head, "\x89PNG\r\n\x1A\n")) return PictureFormat::kPng;
  if (startsWith(head, "GIF87a") || startsWith(head, "GIF89a")) return PictureFormat::kGif;
  if (startsWith(head, "BM") && head.size() >= 26) return PictureFormat::kBmp;
  return PictureFormat::kNone;
}

AudioFormat audioFormatOf(std::string_view head) {
  // With a head shorter than 12 bytes, part() returns fewer than four bytes, so the WAV test
  // fails.
  if (startsWith(head, "RIFF") && part(head, 8, 4) == "WAVE") return AudioFormat::kWav;
  // The first Ogg page carries the codec's identification packet.
  if (startsWith(head, "OggS") && head.find("\x01vorbis") != std::string_view::npos)
    return AudioFormat::kOggVorbis;
  if (part(head, 4, 4) == "ftyp") return AudioFormat::kMp4;
  if (startsWith(head, "ID3")) return AudioFormat::kMp3;
  // Both frame tests start from the same 0xFF byte; the ADTS test is tried first.
  if (adtsFrameAt(head)) return AudioFormat::kAdtsAac;
  if (mpegFrameAt(head)) return AudioFormat::kMp3;
  return AudioFormat::kNone;
}

bool isZipSignature(std::string_view head) {
  return startsWith(head, std::string_view("PK\x03\x04", 4)) ||
         startsWith(head, std::string_view("PK\x05\x06", 4));
}

std::string describeContent(std::string_view head) {
  if (head.empty()) return "an empty file";
  if (auto picture = pictureFormatOf(head); picture != PictureFormat::kNone) return pictureName(picture);
  if (auto audio = audioFormatOf(head); audio != AudioFormat::kNone) return audioName(audio);
  if (isZipSignature(head)) return "a zip archive";
  std::string_view text = head;
  if (startsWith(text, "\xEF\xBB\xBF")) text.remove_prefix(3);
  // The prefix and then leading whitespace are skipped before the markup and JSON tests.
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
    text.remove_prefix(1);
  if (startsWith(text, "<")) {
    // Fourteen characters cover the longest prefix tested. For example, "\n  <HTML lang" becomes
    // "<html lang", which gives "an HTML page", while "<?xml version" gives "markup (HTML or
    // XML)".
    const auto start = lowerPrefix(text, 14);
    if (startsWith(start, "<!doctype html") || startsWith(start, "<html") || startsWith(start, "<head") ||
        startsWith(start, "<body") || startsWith(start, "<!--") || startsWith(start, "<meta"))
      return "an HTML page";
    return "markup (HTML or XML)";
  }
  if (startsWith(text, "{") || startsWith(text, "[")) return "JSON";
  return "unknown content";
}

std::string readHead(const fs::path& file, std::size_t bytes) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return {};
  std::string head(bytes, '\0');
  in.read(head.data(), static_cast<std::streamsize>(bytes));
  // For example, a 10-byte file read for 64 bytes leaves gcount() at 10, so head is cut to 10
  // bytes. An unopenable file returns an empty string.
  head.resize(static_cast<std::size_t>(std::max<std::streamsize>(in.gcount(), 0)));
  return head;
}

std::optional<std::string> unexpectedContent(const fs::path& file, ExpectedContent expected,
                                             ContentCheck check) {
  // kAny accepts any file without reading it.
  if (expected == ExpectedContent::kAny) return std::nullopt;
  const std::string head = readHead(file);
  const bool decode = check == ContentCheck::kDecode;
  switch (expected) {
    case ExpectedContent::kPicture: {
      if (pictureFormatOf(head) == PictureFormat::kNone) return describeContent(head) + ", not a picture";
      // kDecode needs decodeBitmapFile to succeed; kSignature needs only a value from
      // bitmapFileSize.
      const bool readable = decode ? decodeBitmapFile(file).has_value() : bitmapFileSize(file).has_value();
      if (!readable) return std::string("a damaged or cut picture");
      return std::nullopt;
    }
    case ExpectedContent::kAudio: {
      if (audioFormatOf(head) == AudioFormat::kNone) return describeContent(head) + ", not audio";
      // With kSignature a matching audio header is enough.
      if (!decode) return std::nullopt;
      try {
        if (audioFileDuration(file) > 0) return std::nullopt;
        return std::string("audio without a length");
      } catch (const std::exception& e) {
        // Any std::exception from measuring the audio becomes a reason that quotes its message
        // rather than propagating.
        return std::string("damaged or cut audio (") + e.what() + ")";
      }
    }
    case ExpectedContent::kZip:
      if (!isZipSignature(head)) return describeContent(head) + ", not a zip archive";
      // With kSignature the zip is accepted on its leading signature alone.
      if (decode && !zipHasDirectory(file)) return std::string("a cut zip archive (no central directory)");
      return std::nullopt;
    case ExpectedContent::kAny:
      break;
  }
  return std::nullopt;
}

}  // namespace platform
