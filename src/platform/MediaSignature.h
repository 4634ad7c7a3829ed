#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Formats told by a file's first bytes, whatever its name says: the server
// chooses the names, and a network that answers every request with its own
// page (a Wi-Fi login) hands out HTML under any name.

enum class PictureFormat { kNone, kJpeg, kPng, kGif, kBmp };
enum class AudioFormat { kNone, kMp3, kOggVorbis, kMp4, kAdtsAac, kWav };

// What a download must turn out to be before it is kept.
enum class ExpectedContent { kAny, kPicture, kAudio, kZip };

// How closely a file is looked at: its signature and header (cheap, for
// sweeping a folder), or decoded as the app will read it.
enum class ContentCheck { kSignature, kDecode };

// Bytes from the start of a file that the signatures below need.
inline constexpr std::size_t kSignatureBytes = 64;

// The pictures the app decodes (JPEG, PNG, GIF, BMP).
PictureFormat pictureFormatOf(std::string_view head);
// The commentaries the players read: MP3, Ogg Vorbis, MP4/M4A, AAC (ADTS), WAV.
AudioFormat audioFormatOf(std::string_view head);
bool isZipSignature(std::string_view head);

// A short name of what the bytes are, for logs and errors: "an HTML page",
// "JSON", "an empty file", "a PNG picture", ... or "unknown content".
std::string describeContent(std::string_view head);

// Up to `bytes` bytes from the start of a file (fewer when it is shorter,
// none when it cannot be read).
std::string readHead(const std::filesystem::path& file, std::size_t bytes = kSignatureBytes);

// None when the file holds what was expected; otherwise why not, e.g.
// "an HTML page, not a picture".
std::optional<std::string> unexpectedContent(const std::filesystem::path& file, ExpectedContent expected,
                                             ContentCheck check);

}  // namespace platform
