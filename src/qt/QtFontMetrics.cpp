/*
 * Converts the model's font descriptions to Qt fonts and measures text with them; each measurement
 * builds the font at four times its size and divides the result by four.
 */
#include "qt/QtFontMetrics.h"

#include <QFontMetricsF>
#include <QStringList>
#include <cmath>

namespace qt {
namespace {
constexpr char kCjkFamily[] = "Noto Sans CJK SC";
}

QFont toQFont(const ui::Font& font, double scale) {
  QFont f;
  if (font.family.empty()) {
    f.setFamily(QString::fromLatin1(kCjkFamily));
  } else {
    QStringList families;
    families << QString::fromStdString(font.family) << QString::fromLatin1(kCjkFamily);
    f.setFamilies(families);
  }
  // The pixel size is the point size times scale, rounded and at least 1: size 14 at scale 2 gives
  // 28 pixels, and a size that rounds to 0 still gets 1.
  f.setPixelSize(std::max(1, static_cast<int>(std::lround(font.size * scale))));
  f.setBold(font.bold);
  return f;
}

// Measured at 4x and scaled back, so hinting at small sizes does not skew widths.
double QtFontMetrics::textWidth(const std::string& text, const ui::Font& font) const {
  return QFontMetricsF(toQFont(font, 4)).horizontalAdvance(QString::fromStdString(text)) / 4;
}

double QtFontMetrics::lineHeight(const ui::Font& font) const {
  // After scaling back, the height is rounded up to a whole point, so 17.2 becomes 18.
  return std::ceil(QFontMetricsF(toQFont(font, 4)).height() / 4);
}

double QtFontMetrics::charWidth(char32_t c, const ui::Font& font) const {
  return QFontMetricsF(toQFont(font, 4)).horizontalAdvance(QString::fromUcs4(&c, 1)) / 4;
}

}  // namespace qt
