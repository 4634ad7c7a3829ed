/*
 * Checks request text and parses Range headers. isUtf8 walks the bytes one sequence at a time,
 * choosing the length from the lead byte and rejecting anything outside well-formed UTF-8.
 * refusedText applies it to every parameter and multipart part and returns a reason naming the
 * field. chooseRange turns a single Range header into a whole, part or unsatisfiable choice,
 * clamped to the file size.
 */
#include "RequestChecks.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>

namespace guide {

bool isUtf8(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const auto c = static_cast<unsigned char>(text[i]);
    std::size_t extra = 0;
    std::uint32_t value = 0;
    if (c < 0x80) {
      ++i;
      continue;
    } else if (c >= 0xC2 && c <= 0xDF) {
      extra = 1;
      value = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
      extra = 2;
      value = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      extra = 3;
      value = c & 0x07;
    } else {
      return false;
    }
    // The last continuation byte sits at i + extra, so that index must be below the size. For
    // example, the two bytes E4 B8 (i 0, extra 2, size 2) return false.
    if (i + extra >= text.size()) return false;  // cut short
    for (std::size_t k = 1; k <= extra; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      value = (value << 6) | (next & 0x3F);
    }
    // Two-byte forms cannot be overlong, because 0xC2 is the smallest accepted lead. This check
    // refuses three-byte values below U+0800, surrogates, and four-byte values below U+10000 or
    // above U+10FFFF.
    if ((extra == 2 && (value < 0x800 || (value >= 0xD800 && value <= 0xDFFF))) ||
        (extra == 3 && (value < 0x10000 || value > 0x10FFFF)))
      return false;
    i += extra + 1;
  }
  return true;
}

std::optional<std::string> refusedText(const httplib::Request& req) {
  for (const auto& [name, value] : req.params) {
    // A bad name is replaced by "?" in the message, so the reason itself stays UTF-8.
    if (!isUtf8(name) || !isUtf8(value))
      return "parameter " + std::string(isUtf8(name) ? name : "?") + " is not UTF-8";
  }
  for (const auto& [name, part] : req.files) {
    // Text fields are parts without a file name; file contents are bytes.
    const bool text = part.filename.empty();
    if (!isUtf8(name) || !isUtf8(part.filename) || (text && !isUtf8(part.content)))
      return "form field " + std::string(isUtf8(name) ? name : "?") + " is not UTF-8";
  }
  return std::nullopt;
}

namespace {

// Digits only; none for an empty text, a sign or anything else. Values too
// large for size_t become its maximum.
std::optional<std::size_t> number(std::string_view text) {
  if (text.empty()) return std::nullopt;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
  }
  std::size_t value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Only digits reach from_chars, so out of range is the one way it fails on a digit string. Such
  // a value saturates rather than being refused.
  if (error == std::errc::result_out_of_range) return std::numeric_limits<std::size_t>::max();
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

RangeChoice chooseRange(const std::string& header, std::size_t size) {
  RangeChoice whole;
  const std::string_view prefix = "bytes=";
  if (header.compare(0, prefix.size(), prefix) != 0) return whole;
  const std::string_view spec = std::string_view(header).substr(prefix.size());
  const auto dash = spec.find('-');
  if (dash == std::string_view::npos) return whole;
  const auto firstText = spec.substr(0, dash);
  const auto lastText = spec.substr(dash + 1);
  const auto first = number(firstText);
  const auto last = number(lastText);
  // The whole file is served when either side holds non-digits or both sides are empty, for
  // example "bytes=-" or "bytes=a-5".
  if ((!firstText.empty() && !first) || (!lastText.empty() && !last) || (!first && !last)) return whole;
  RangeChoice choice;
  choice.kind = RangeChoice::Kind::kPart;
  if (first) {
    if (last && *last < *first) return whole;  // syntactically invalid: ignored
    // A start at or past the end cannot be served; for a size of 100, "bytes=100-" is
    // unsatisfiable.
    if (*first >= size) return {RangeChoice::Kind::kUnsatisfiable, 0, 0};
    choice.first = *first;
    // An end past the file is cut to the last byte; for a size of 100, "bytes=10-500" gives
    // 10..99.
    choice.last = last ? std::min(*last, size - 1) : size - 1;
  } else {
    // A suffix longer than the file takes all of it; for a size of 100, "bytes=-500" gives 0..99.
    // "bytes=-0" and an empty file are unsatisfiable.
    if (*last == 0 || size == 0) return {RangeChoice::Kind::kUnsatisfiable, 0, 0};
    choice.first = size - std::min(*last, size);
    choice.last = size - 1;
  }
  return choice;
}

}  // namespace guide
