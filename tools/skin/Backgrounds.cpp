// Full-screen backgrounds, bars and panels that screens stretch behind content.
#include <QPainterPath>

#include "Draw.h"
#include "Palette.h"
#include "Skin.h"

namespace skin {
namespace {

using namespace palette;

// A full-width horizontal band whose top edge is at y; it is one unit thick unless told otherwise.
void hairline(QPainter& p, double y, double width, const QColor& colour, double thickness = 1) {
  p.fillRect(QRectF(0, y, width, thickness), colour);
}

// Rolling hills along the bottom edge of the launch screen.
QPainterPath hills(const QSizeF& s, double top, double amplitude, double phase) {
  // Starts at the bottom-left corner, rises to top, draws four quadratic arcs that each span a
  // quarter of the width, then drops to the bottom-right corner and closes. At width 320, the arcs
  // end at x 80, 160, 240 and 320, with control points at x 40, 120, 200 and 280.
  QPainterPath path(QPointF(0, s.height()));
  path.lineTo(0, top);
  const int steps = 4;
  for (int i = 0; i < steps; ++i) {
    const double x0 = s.width() * i / steps;
    const double x1 = s.width() * (i + 1) / steps;
    // Control points alternate between above top (-amplitude, upward on screen) and below it. The
    // phase, truncated to an int, shifts which segment starts the alternation.
    const double lift = (i + static_cast<int>(phase)) % 2 == 0 ? -amplitude : amplitude;
    path.quadTo((x0 + x1) / 2, top + lift, x1, top);
  }
  path.lineTo(s.width(), s.height());
  path.closeSubpath();
  return path;
}

}  // namespace

void launchScreen(QPainter& p, const QSizeF& s) {
  const QRectF r(QPointF(0, 0), s);
  p.fillRect(r, vertical(r, kWhite, kGreenPale));
  // The back layer sits 62 above the bottom with phase 0 and the front layer 40 above with phase
  // 1, so their crests and dips are opposite.
  p.fillPath(hills(s, s.height() - 62, 14, 0), kGreenLight);
  p.fillPath(hills(s, s.height() - 40, 12, 1), kGreen);
  // A 96-square mark, centred horizontally with its top 130 from the top edge.
  drawAppMark(p, QRectF(s.width() / 2 - 48, 130, 96, 96));
}

void pageBackground(QPainter& p, const QSizeF& s) {
  const QRectF r(QPointF(0, 0), s);
  p.fillRect(r, vertical(r, kPaper, QColor(234, 240, 224)));
}

void noteBackground(QPainter& p, const QSizeF& s) {
  const QRectF r(QPointF(0, 0), s);
  p.fillRect(r, vertical(r, QColor(246, 247, 243), kGreyBg));
}

void navigationBar(QPainter& p, const QSizeF& s) {
  const QRectF r(QPointF(0, 0), s);
  p.fillRect(r, vertical(r, kGreen.lighter(108), kGreenDark));
  // A faint white line along the top and a deep green line along the bottom edge.
  hairline(p, 0, s.width(), QColor(255, 255, 255, 70));
  hairline(p, s.height() - 1, s.width(), kGreenDeep);
}

void tabBar(QPainter& p, const QSizeF& s) {
  const QRectF r(QPointF(0, 0), s);
  p.fillRect(r, vertical(r, kCharcoalLight, kCharcoal));
  hairline(p, 0, s.width(), kGreen, 1.5);
}

void actionBar(QPainter& p, const QSizeF& s) {
  // Flat on purpose: the chosen-favourite icon is an opaque JPEG painted on
  // the same colour.
  p.fillRect(QRectF(QPointF(0, 0), s), kCharcoal);
  hairline(p, 0, s.width(), kGreen, 1.5);
}

void titleStrip(QPainter& p, const QSizeF& s) {
  const QRectF r(QPointF(0, 0), s);
  p.fillRect(r, vertical(r, kGreenDeep, kGreenDeep.darker(112)));
  hairline(p, s.height() - 1, s.width(), QColor(0, 0, 0, 60));
}

void searchStrip(QPainter& p, const QSizeF& s) {
  const QRectF r(QPointF(0, 0), s);
  p.fillRect(r, vertical(r, QColor(236, 238, 232), QColor(220, 223, 216)));
  hairline(p, s.height() - 1, s.width(), kGreyLine.darker(110));
  // The field is inset 8 on each side and 7 above and below. A radius of half its height gives
  // round ends: a strip 44 high gives a field 30 high with radius 15.
  const QRectF field(8, 7, s.width() - 16, s.height() - 14);
  fillRounded(p, field, field.height() / 2, kWhite);
  strokeRounded(p, field, field.height() / 2, kGreyLine, 1);
}

void tablePanel(QPainter& p, const QSizeF& s) {
  const QRectF r(QPointF(0, 0), s);
  fillRounded(p, r, 5, kWhite);
  strokeRounded(p, r, 5, kGreyLine, 1);
}

namespace {

// The download screen's two-part switch; the chosen end is filled green.
void segments(QPainter& p, const QSizeF& s, bool leftChosen) {
  // The whole switch is filled light. The chosen end is a 100-wide rectangle at the left or right,
  // intersected with the rounded outline so that only its outer corners are rounded. The end width
  // stays 100 whatever s is.
  const QRectF r(QPointF(0, 0), s);
  const double radius = 6;
  fillRounded(p, r, radius, vertical(r, kWhite, kGreyBg));
  QPainterPath outline;
  outline.addRoundedRect(r, radius, radius);
  QPainterPath end;
  end.addRect(leftChosen ? QRectF(0, 0, 100, s.height()) : QRectF(s.width() - 100, 0, 100, s.height()));
  p.fillPath(outline.intersected(end), vertical(r, kGreen.lighter(106), kGreenDark));
  // Divider lines sit at x 100 and at width minus 101, the inner edges of the two ends, inset 5
  // from top and bottom.
  p.fillRect(QRectF(100, 5, 1, s.height() - 10), kGreyLine);
  p.fillRect(QRectF(s.width() - 101, 5, 1, s.height() - 10), kGreyLine);
  strokeRounded(p, r, radius, kGreenDark, 1);
}

void row(QPainter& p, const QSizeF& s, bool selected) {
  const QRectF r(QPointF(0, 0), s);
  // A selected row gets a pale green gradient and a 4-wide green stripe at its left edge; the
  // other rows get a white-to-paper gradient.
  p.fillRect(r, selected ? vertical(r, kGreenPale, QColor(222, 238, 196)) : vertical(r, kWhite, kPaper));
  if (selected) p.fillRect(QRectF(0, 0, 4, s.height()), kGreen);
  hairline(p, s.height() - 1, s.width(), kGreyLine);
}

}  // namespace

void segmentLeft(QPainter& p, const QSizeF& s) {
  segments(p, s, true);
}
void segmentRight(QPainter& p, const QSizeF& s) {
  segments(p, s, false);
}
void cityRow(QPainter& p, const QSizeF& s) {
  row(p, s, false);
}
void cityRowSelected(QPainter& p, const QSizeF& s) {
  row(p, s, true);
}

void cardTop(QPainter& p, const QSizeF& s) {
  // Upper part of a favourite card: rounded top corners, open at the bottom.
  QPainterPath card;
  // The rectangle reaches 10 below s, so under the clip its bottom corners and bottom edge fall
  // outside and the card is open at the bottom. The clip stays set on p after the call returns.
  card.addRoundedRect(QRectF(0.5, 0.5, s.width() - 1, s.height() + 10), 6, 6);
  QPainterPath clip;
  clip.addRect(QRectF(QPointF(0, 0), s));
  p.setClipPath(clip);
  p.fillPath(card, kWhite);
  p.setPen(QPen(kGreyLine, 1));
  p.drawPath(card);
  // A green stripe, 4 wide, down the left edge.
  p.fillRect(QRectF(0.5, 0.5, 4, s.height()), kGreen);
}

void cardBottom(QPainter& p, const QSizeF& s) {
  // Lower strip of the same card, a shade darker, closing it off.
  QPainterPath card;
  // The rectangle starts at -10, so its top corners are clipped away; it ends at height minus 0.5,
  // so the rounded bottom edge stays inside. The clip stays set on p afterwards.
  card.addRoundedRect(QRectF(0.5, -10, s.width() - 1, s.height() + 9.5), 6, 6);
  QPainterPath clip;
  clip.addRect(QRectF(QPointF(0, 0), s));
  p.setClipPath(clip);
  p.fillPath(card, kGreyBg);
  p.setPen(QPen(kGreyLine, 1));
  p.drawPath(card);
  // A grey line along the top forms the seam against cardTop.
  p.fillRect(QRectF(1, 0, s.width() - 2, 1), kGreyLine);
}

void shareMenu(QPainter& p, const QSizeF& s) {
  const QRectF r(QPointF(0, 0), s);
  fillRounded(p, r, 6, QColor(47, 52, 56, 235));
  strokeRounded(p, r, 6, QColor(255, 255, 255, 50), 1);
  // Two separators, at y 35 and 69, divide the menu into three 34-high items.
  for (int i = 1; i < 3; ++i)
    p.fillRect(QRectF(6, 1 + 34 * i, s.width() - 12, 0.5), QColor(255, 255, 255, 45));
}

void speechBubble(QPainter& p, const QSizeF& s) {
  QPainterPath bubble;
  // The body starts at x 7 to leave room for the tail, a triangle pointing left to x 0.5 between y
  // 12 and 24. Uniting the two shapes gives one outline with no seam where they meet.
  bubble.addRoundedRect(QRectF(7, 0.5, s.width() - 7.5, s.height() - 1), 8, 8);
  QPainterPath tail;
  tail.moveTo(8, 12);
  tail.lineTo(0.5, 18);
  tail.lineTo(8, 24);
  tail.closeSubpath();
  const QPainterPath shape = bubble.united(tail);
  p.fillPath(shape, kWhite);
  p.setPen(QPen(kGreyLine, 1));
  p.drawPath(shape);
}

void cityButtonHighlight(QPainter& p, const QSizeF& s) {
  // Inset 2 at the sides and 4 at top and bottom; a translucent black that darkens whatever lies
  // under it.
  fillRounded(p, QRectF(QPointF(0, 0), s).adjusted(2, 4, -2, -4), 6, QColor(0, 0, 0, 55));
}

}  // namespace skin
