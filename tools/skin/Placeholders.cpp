// Neutral placeholders shown until a picture is loaded, or when it cannot be.
#include "Draw.h"
#include "Glyphs.h"
#include "Palette.h"
#include "Skin.h"

#include <algorithm>

namespace skin {
namespace {

QRectF whole(const QSizeF& s) {
  return QRectF(QPointF(0, 0), s);
}

void placeholder(QPainter& p, const QSizeF& s, const QPainterPath& glyph) {
  const QRectF r = whole(s);
  p.fillRect(r, vertical(r, QColor(236, 237, 235), QColor(224, 226, 223)));
  const double side = std::min(s.width(), s.height()) * 0.36;
  drawGlyph(p, glyph, centred(r, side, side), QColor(196, 199, 195));
}

}  // namespace

void placeholderPhoto(QPainter& p, const QSizeF& s) {
  placeholder(p, s, glyph::mountain());
}
void placeholderWide(QPainter& p, const QSizeF& s) {
  placeholder(p, s, glyph::mountain());
}
void placeholderList(QPainter& p, const QSizeF& s) {
  placeholder(p, s, glyph::camera());
}

void placeholderIcon(QPainter& p, const QSizeF& s) {
  // Weather icons: a small rounded tile rather than a full-bleed picture.
  const QRectF r = whole(s).adjusted(2, 2, -2, -2);
  fillRounded(p, r, 6, QColor(232, 234, 231));
  drawGlyph(p, glyph::mountain(), centred(r, r.width() * 0.5, r.height() * 0.5), QColor(196, 199, 195));
}

}  // namespace skin
