#pragma once

#include <QFont>

#include "ui/FontMetrics.h"

namespace qt {

// The model's fonts as Qt fonts: the system font is Noto Sans CJK SC (so
// Chinese text always has glyphs); named families keep their name with the
// CJK font as fallback.
QFont toQFont(const ui::Font& font, double scale);

// Real text measurement with Qt's metrics, in points.
class QtFontMetrics final : public ui::FontMetrics {
 public:
  double textWidth(const std::string& text, const ui::Font& font) const override;
  double lineHeight(const ui::Font& font) const override;

 protected:
  double charWidth(char32_t codePoint, const ui::Font& font) const override;
};

}  // namespace qt
