/*
 * Painting helpers in point coordinates for the skin pictures: gradients, rounded fills and
 * outlines, glyph placement, stroke-to-fill conversion, centred text, greyed colours and centred
 * boxes. drawAppMark and drawTile combine them: they fill a rounded square with a vertical
 * gradient, then fit a 24-unit glyph into a centred box through drawGlyph. Helpers that set the
 * pen, brush or font wrap that change in save and restore. The others only call fillPath.
 */
#include "Draw.h"

#include <QFont>
#include <QPainterPathStroker>
#include <QPen>
#include <QTransform>

#include <algorithm>

#include "Glyphs.h"
#include "Palette.h"

namespace skin {

QLinearGradient vertical(const QRectF& r, const QColor& top, const QColor& bottom) {
  QLinearGradient g(r.topLeft(), r.bottomLeft());
  g.setColorAt(0, top);
  g.setColorAt(1, bottom);
  return g;
}

void fillRounded(QPainter& p, const QRectF& r, double radius, const QBrush& brush) {
  QPainterPath path;
  path.addRoundedRect(r, radius, radius);
  p.fillPath(path, brush);
}

void strokeRounded(QPainter& p, const QRectF& r, double radius, const QColor& colour, double width) {
  p.save();
  p.setPen(QPen(colour, width));
  p.setBrush(Qt::NoBrush);
  // The pen is centred on the path, so insetting by half its width keeps the whole stroke inside
  // r; a width of 2 shrinks r by 1 on each side.
  const double h = width / 2;
  p.drawRoundedRect(r.adjusted(h, h, -h, -h), radius, radius);
  p.restore();
}

void drawGlyph(QPainter& p, const QPainterPath& glyph24, const QRectF& target, const QColor& colour) {
  const double side = std::min(target.width(), target.height());
  QTransform t;
  // The scale applies before the translation. For a 40 x 30 target, side is 30 and the factor 1.25
  // makes the 24 box 30 x 30. Its corner lands 5 in from the left, which centres it.
  t.translate(target.center().x() - side / 2, target.center().y() - side / 2);
  t.scale(side / 24.0, side / 24.0);
  p.fillPath(t.map(glyph24), colour);
}

QPainterPath strokeOf(const QPainterPath& path, double width) {
  QPainterPathStroker stroker;
  stroker.setWidth(width);
  stroker.setCapStyle(Qt::RoundCap);
  stroker.setJoinStyle(Qt::RoundJoin);
  return stroker.createStroke(path).simplified();
}

void drawText(QPainter& p, const QRectF& r, const QString& text, double pointSize, const QColor& colour,
              bool bold) {
  QFont font(QStringLiteral("Noto Sans CJK SC"));
  font.setFamilies({QStringLiteral("Noto Sans CJK SC"), QStringLiteral("DejaVu Sans")});
  // The size is set in pixels and truncated, so 9.5 becomes 9; under the caller's scaled painter a
  // pixel is one point.
  font.setPixelSize(static_cast<int>(pointSize));
  font.setBold(bold);
  p.save();
  p.setFont(font);
  p.setPen(colour);
  p.drawText(r, Qt::AlignCenter, text);
  p.restore();
}

QColor greyed(const QColor& colour) {
  // The grey level is raised by 50 and held to 140..190. Black becomes (140, 140, 144) and white
  // (190, 190, 194); the slight blue lift and the alpha are kept.
  const int v = std::clamp(qGray(colour.rgb()) + 50, 140, 190);
  return QColor(v, v, v + 4, colour.alpha());
}

QRectF centred(const QRectF& r, double width, double height) {
  return QRectF(r.center().x() - width / 2, r.center().y() - height / 2, width, height);
}

}  // namespace skin

namespace skin {

void drawAppMark(QPainter& p, const QRectF& r) {
  const double radius = r.width() * 0.22;
  fillRounded(p, r, radius, vertical(r, palette::kGreenLight, palette::kGreenDark));
  const QRectF glyph = centred(r, r.width() * 0.66, r.height() * 0.66);
  drawGlyph(p, glyph::pin(), glyph, palette::kWhite);
  // The pin's hole (radius 3 of 24, centred at 12, 9) shows the orange accent.
  const double unit = glyph.width() / 24;
  p.save();
  p.setPen(Qt::NoPen);
  p.setBrush(palette::kOrange);
  p.drawEllipse(QPointF(glyph.left() + 12 * unit, glyph.top() + 9 * unit), 3 * unit, 3 * unit);
  p.restore();
}

void drawTile(QPainter& p, const QRectF& r, const QColor& fill, const QPainterPath& glyph24,
              double glyphScale) {
  fillRounded(p, r, r.width() * 0.22, vertical(r, fill.lighter(112), fill));
  drawGlyph(p, glyph24, centred(r, r.width() * glyphScale, r.height() * glyphScale), palette::kWhite);
}

}  // namespace skin
