#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <httplib.h>

namespace guide {

// The largest request body the server reads (413 above it): a travel note of
// a thousand characters with several phone photos fits easily.
inline constexpr std::size_t kBodyLimit = 32u * 1024u * 1024u;

// True when text is well-formed UTF-8 (no overlong forms, surrogates or
// values past U+10FFFF).
bool isUtf8(std::string_view text);

// Why the request's texts (parameters, form fields, file names) cannot be
// taken, or none when they can: text that is not UTF-8 would be stored and
// break every later answer that includes it.
std::optional<std::string> refusedText(const httplib::Request& req);

// The byte range of a "Range" header for a file of `size` bytes.
struct RangeChoice {
  enum class Kind { kWhole, kPart, kUnsatisfiable } kind = Kind::kWhole;
  std::size_t first = 0;
  std::size_t last = 0;
};
// A single "bytes=first-last", "bytes=first-" or "bytes=-suffix"; anything
// else (several ranges, garbage, numbers without digits) is ignored and the
// whole file served, as HTTP allows. Numbers too large for the file are
// handled without overflow.
RangeChoice chooseRange(const std::string& header, std::size_t size);

}  // namespace guide
