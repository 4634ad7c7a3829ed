#include "ui/FontMetrics.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace ui {
namespace {

std::shared_ptr<FontMetrics>& installed() {
  static std::shared_ptr<FontMetrics> metrics = std::make_shared<FontMetrics>();
  return metrics;
}

bool isWide(char32_t c) {
  return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) || (c >= 0xAC00 && c <= 0xD7A3) ||
         (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
         (c >= 0xFFE0 && c <= 0xFFE6) || c > 0x1FFFF;
}

// Punctuation that closes or ends a phrase: a line never starts with it.
bool mayNotStartLine(char32_t c) {
  static constexpr std::u32string_view kClosing =
      U"。，、；：？！．）］｝」』》〉】〕〗〙〞’”｠»›‐–〜゠・ー…‥ぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮ,.;"
      U":?!)]}%";
  return kClosing.find(c) != std::u32string_view::npos;
}

// Punctuation that opens a phrase: a line never ends with it.
bool mayNotEndLine(char32_t c) {
  static constexpr std::u32string_view kOpening = U"（［｛「『《〈【〔〖〘〝‘“｟«‹([{";
  return kOpening.find(c) != std::u32string_view::npos;
}

// Where to break a line that starts with character `first` before character
// `overflow` (which does not fit): moved back while the break would start the
// next line with closing punctuation or end this one with opening
// punctuation, so the characters around the punctuation go along. A line that
// cannot keep a character that way (a run of punctuation as long as the line)
// breaks where it overflows.
std::size_t punctuationAwareBreak(const std::vector<std::pair<char32_t, std::size_t>>& chars,
                                  std::size_t first, std::size_t overflow) {
  auto splitsPunctuation = [&](std::size_t cut) {
    return mayNotStartLine(chars[cut].first) || mayNotEndLine(chars[cut - 1].first);
  };
  std::size_t cut = overflow;
  while (cut > first + 1 && splitsPunctuation(cut))
    --cut;
  return splitsPunctuation(cut) ? overflow : cut;
}

}  // namespace

std::vector<std::pair<char32_t, std::size_t>> decodeUtf8(const std::string& text) {
  std::vector<std::pair<char32_t, std::size_t>> out;
  std::size_t i = 0;
  while (i < text.size()) {
    const auto b = static_cast<unsigned char>(text[i]);
    int len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 1;
    if (i + static_cast<std::size_t>(len) > text.size()) len = 1;
    char32_t c = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
    for (int k = 1; k < len; ++k)
      c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    out.emplace_back(c, i);
    i += static_cast<std::size_t>(len);
  }
  return out;
}

double FontMetrics::charWidth(char32_t c, const Font& font) const {
  return (isWide(c) ? 1.0 : 0.5) * font.size;
}

double FontMetrics::textWidth(const std::string& text, const Font& font) const {
  double width = 0;
  for (auto [c, offset] : decodeUtf8(text))
    width += charWidth(c, font);
  return width;
}

double FontMetrics::lineHeight(const Font& font) const {
  return std::round(font.size * 1.2);
}

std::vector<std::string> FontMetrics::wrap(const std::string& text, const Font& font, double maxWidth) const {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    std::string paragraph = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (maxWidth <= 0) {
      lines.push_back(paragraph);
    } else {
      auto chars = decodeUtf8(paragraph);
      std::size_t lineStart = 0;  // byte offset in paragraph
      std::size_t firstChar = 0;  // index in chars of the line's first character
      std::size_t lastBlank = std::string::npos;
      double width = 0;
      for (std::size_t k = 0; k < chars.size(); ++k) {
        auto [c, offset] = chars[k];
        const double w = charWidth(c, font);
        if (width + w > maxWidth && offset > lineStart) {
          const std::size_t cutChar = lastBlank != std::string::npos && lastBlank > firstChar
                                          ? lastBlank + 1
                                          : punctuationAwareBreak(chars, firstChar, k);
          const std::size_t cut = chars[cutChar].second;
          lines.push_back(paragraph.substr(lineStart, cut - lineStart));
          lineStart = cut;
          firstChar = cutChar;
          lastBlank = std::string::npos;
          width = textWidth(paragraph.substr(lineStart, offset - lineStart), font);
        }
        if (c == U' ') lastBlank = k;
        width += w;
      }
      lines.push_back(paragraph.substr(lineStart));
    }
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return lines;
}

Size FontMetrics::measure(const std::string& text, const Font& font, double maxWidth) const {
  if (text.empty()) return Size{0, 0};
  auto lines = wrap(text, font, maxWidth);
  double widest = 0;
  for (auto& line : lines)
    widest = std::max(widest, textWidth(line, font));
  return Size{widest, lineHeight(font) * static_cast<double>(lines.size())};
}

const FontMetrics& FontMetrics::current() {
  return *installed();
}

void FontMetrics::install(std::shared_ptr<FontMetrics> metrics) {
  installed() = metrics ? std::move(metrics) : std::make_shared<FontMetrics>();
}

}  // namespace ui
