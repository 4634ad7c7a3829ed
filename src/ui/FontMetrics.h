#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ui/Geometry.h"
#include "ui/Style.h"

namespace ui {

// Text measurement. The default (headless) rule is fixed so that layouts are
// the same on every machine:
//   * a wide character (CJK ideographs and syllables, kana, full-width forms,
//     code points U+1100-115F, U+2E80-A4CF, U+AC00-D7A3, U+F900-FAFF,
//     U+FE30-FE4F, U+FF00-FF60, U+FFE0-FFE6 and above U+1FFFF) is 1.0 x the
//     point size wide; every other character 0.5 x the point size; bold and
//     family do not change widths;
//   * a line is round(1.2 x point size) high;
//   * wrapping is greedy: a line breaks at "\n", and before the character that
//     would overflow the width (after the last blank on the line when there is
//     one, so Latin words stay whole); a break between other characters moves
//     back so that no line starts with closing punctuation ("。", "，", "）",
//     small kana...) or ends with opening punctuation ("（", "「"...), as long
//     as the line keeps a character.
// A backend installs its real metrics (the Qt shell uses QFontMetricsF).
class FontMetrics {
 public:
  virtual ~FontMetrics() = default;

  virtual double textWidth(const std::string& text, const Font& font) const;
  virtual double lineHeight(const Font& font) const;
  // The lines `text` occupies in `maxWidth` points (<= 0: no wrapping).
  virtual std::vector<std::string> wrap(const std::string& text, const Font& font, double maxWidth) const;

  // Width of the widest line and height of all lines.
  Size measure(const std::string& text, const Font& font, double maxWidth = 0) const;

  static const FontMetrics& current();
  // Replaces the process-wide metrics (nullptr restores the headless rule).
  static void install(std::shared_ptr<FontMetrics> metrics);

 protected:
  // Width of one character (a UTF-8 code point) under the rule.
  virtual double charWidth(char32_t codePoint, const Font& font) const;
};

// Splits UTF-8 text into code points with their byte offsets.
std::vector<std::pair<char32_t, std::size_t>> decodeUtf8(const std::string& text);

}  // namespace ui
