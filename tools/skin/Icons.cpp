// Icons: the detail screens' action bar, the audio player, map markers and
// map buttons, sign-in methods and small badges.
#include <QPainterPath>

#include "Draw.h"
#include "Glyphs.h"
#include "Palette.h"
#include "Skin.h"

namespace skin {
namespace {

using namespace palette;

// Every icon here paints into this box, which starts at the origin and has the canvas size in
// points.
QRectF whole(const QSizeF& s) {
  return QRectF(QPointF(0, 0), s);
}

const QColor kBarGlyph{232, 236, 228};

// The 2-point inset is fitted to its largest centred square; a 30 x 30 canvas gives a 26 x 26
// glyph.
void barIcon(QPainter& p, const QSizeF& s, const QPainterPath& glyph) {
  drawGlyph(p, glyph, whole(s).adjusted(2, 2, -2, -2), kBarGlyph);
}

void disc(QPainter& p, const QRectF& r, const QColor& fill, const QColor& ring, double ringWidth) {
  // The pen and brush stay set after return, so later drawing in the same icon inherits them. A
  // ringWidth of 0 draws no outline.
  p.setPen(ringWidth > 0 ? QPen(ring, ringWidth) : Qt::NoPen);
  p.setBrush(vertical(r, fill.lighter(110), fill.darker(108)));
  const double h = ringWidth / 2;
  // Insetting by half the ring width keeps the stroke inside r. The fill runs from 10% lighter at
  // the top to 8% darker at the bottom.
  p.drawEllipse(r.adjusted(h, h, -h, -h));
}

void discGlyph(QPainter& p, const QSizeF& s, const QColor& fill, const QPainterPath& glyph, double scale) {
  const QRectF r = whole(s).adjusted(1, 1, -1, -1);
  disc(p, r, fill, kWhite, 1.5);
  drawGlyph(p, glyph, centred(r, r.width() * scale, r.height() * scale), kWhite);
}

// A map marker: a coloured pin whose round head holds a white glyph and whose
// tip, at the bottom centre, marks the position.
void marker(QPainter& p, const QSizeF& s, const QColor& colour, const QPainterPath& glyph) {
  const double w = s.width(), h = s.height();
  // The head's radius leaves 2 points at the sides and top; a 32-wide canvas gives radius 14
  // centred at (16, 16).
  const double radius = w / 2 - 2;
  const QPointF centre(w / 2, radius + 2);
  QPainterPath shape;
  shape.addEllipse(centre, radius, radius);
  QPainterPath tail;
  // The factors 0.62 and 0.78 put the tail's ends about 0.996 of the radius from the centre, just
  // inside the rim. The tip reaches h - 1.5, and control points 3 either side of centre at h - 10
  // narrow it.
  tail.moveTo(centre.x() - radius * 0.62, centre.y() + radius * 0.78);
  tail.quadTo(centre.x() - 3, h - 10, w / 2, h - 1.5);
  tail.quadTo(centre.x() + 3, h - 10, centre.x() + radius * 0.62, centre.y() + radius * 0.78);
  tail.closeSubpath();
  shape = shape.united(tail);
  // The shadow is filled first, one point lower, so the marker body drawn next hides all but its
  // lower edge.
  p.fillPath(shape.translated(0, 1), QColor(0, 0, 0, 50));
  // The gradient spans the whole canvas height, so the tail's tip gets the darkest colour.
  p.fillPath(shape, vertical(whole(s), colour.lighter(112), colour.darker(112)));
  p.setPen(QPen(kWhite, 1.5));
  p.drawPath(shape);
  // The glyph box is a square 1.15 times the radius, centred in the head; radius 14 gives 16.1.
  drawGlyph(p, glyph,
            centred(QRectF(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius), radius * 1.15,
                    radius * 1.15),
            kWhite);
}

// A square map-overlay button: white, with a glyph in the given colour, or
// filled green with a white glyph when switched on.
void mapButton(QPainter& p, const QSizeF& s, const QPainterPath& glyph, bool on) {
  const QRectF r = whole(s).adjusted(2, 2, -2, -2);
  // The same rounded rectangle, one point lower and black at alpha 45, is painted first as a
  // shadow.
  fillRounded(p, r.translated(0, 1), 6, QColor(0, 0, 0, 45));
  fillRounded(p, r, 6, on ? vertical(r, kGreen.lighter(108), kGreenDark) : vertical(r, kWhite, kGreyBg));
  strokeRounded(p, r, 6, on ? kGreenDeep : kGreyLine, 1);
  // Off, the glyph is kGreenDark on white; on, it is white on green.
  drawGlyph(p, glyph, centred(r, r.width() * 0.6, r.height() * 0.6), on ? kWhite : kGreenDark);
}

}  // namespace

void actionNavigate(QPainter& p, const QSizeF& s) {
  barIcon(p, s, glyph::navArrow());
}
void actionCommentary(QPainter& p, const QSizeF& s) {
  barIcon(p, s, glyph::mic());
}
void actionLocation(QPainter& p, const QSizeF& s) {
  barIcon(p, s, glyph::pin());
}
void actionFavourite(QPainter& p, const QSizeF& s) {
  barIcon(p, s, glyph::heartOutline());
}

void actionFavouriteChosen(QPainter& p, const QSizeF& s) {
  // A JPEG has no transparency: paint the action bar's own flat colour behind.
  p.fillRect(whole(s), kCharcoal);
  // The heart fills the same 2-point inset that barIcon uses.
  drawGlyph(p, glyph::heart(), whole(s).adjusted(2, 2, -2, -2), kOrange);
}

void actionShare(QPainter& p, const QSizeF& s) {
  barIcon(p, s, glyph::share());
}

void playerPlay(QPainter& p, const QSizeF& s) {
  // scale is the glyph's share of the disc's box, so play's 0.55 makes it larger than pause's 0.5.
  discGlyph(p, s, kGreen, glyph::play(), 0.55);
}
void playerPause(QPainter& p, const QSizeF& s) {
  discGlyph(p, s, kOrange, glyph::pause(), 0.5);
}
void playerClose(QPainter& p, const QSizeF& s) {
  discGlyph(p, s, kGreyDark, glyph::cross(), 0.55);
}
void playBadge(QPainter& p, const QSizeF& s) {
  discGlyph(p, s, kOrange, glyph::play(), 0.55);
}

void markerSight(QPainter& p, const QSizeF& s) {
  marker(p, s, kMarkerSight, glyph::pagoda());
}
void markerHotel(QPainter& p, const QSizeF& s) {
  marker(p, s, kMarkerHotel, glyph::bed());
}
void markerFood(QPainter& p, const QSizeF& s) {
  marker(p, s, kMarkerFood, glyph::bowl());
}
void markerShopping(QPainter& p, const QSizeF& s) {
  marker(p, s, kMarkerShopping, glyph::bag());
}
void markerFun(QPainter& p, const QSizeF& s) {
  marker(p, s, kMarkerFun, glyph::musicNote());
}

// A hotspot type button of the map tab: the type's colour with a white
// glyph while chosen, a white disc with the glyph greyed while not.
void typeButton(QPainter& p, const QSizeF& s, const QColor& colour, const QPainterPath& glyph, bool on) {
  const QRectF r = whole(s).adjusted(2, 2, -2, -2);
  // Both states use the same 0.58 glyph box, so the glyph does not move when the button is
  // toggled; only the ring width, fill and glyph colour change.
  if (on) {
    disc(p, r, colour, kWhite, 2);
    drawGlyph(p, glyph, centred(r, r.width() * 0.58, r.height() * 0.58), kWhite);
  } else {
    disc(p, r, kPaper, kGreyLine, 1.5);
    drawGlyph(p, glyph, centred(r, r.width() * 0.58, r.height() * 0.58), kGreyIcon);
  }
}

void typeSight(QPainter& p, const QSizeF& s) {
  typeButton(p, s, kMarkerSight, glyph::pagoda(), false);
}
void typeSightOn(QPainter& p, const QSizeF& s) {
  typeButton(p, s, kMarkerSight, glyph::pagoda(), true);
}
void typeHotel(QPainter& p, const QSizeF& s) {
  typeButton(p, s, kMarkerHotel, glyph::bed(), false);
}
void typeHotelOn(QPainter& p, const QSizeF& s) {
  typeButton(p, s, kMarkerHotel, glyph::bed(), true);
}
void typeFood(QPainter& p, const QSizeF& s) {
  typeButton(p, s, kMarkerFood, glyph::bowl(), false);
}
void typeFoodOn(QPainter& p, const QSizeF& s) {
  typeButton(p, s, kMarkerFood, glyph::bowl(), true);
}
void typeShopping(QPainter& p, const QSizeF& s) {
  typeButton(p, s, kMarkerShopping, glyph::bag(), false);
}
void typeShoppingOn(QPainter& p, const QSizeF& s) {
  typeButton(p, s, kMarkerShopping, glyph::bag(), true);
}
void typeFun(QPainter& p, const QSizeF& s) {
  typeButton(p, s, kMarkerFun, glyph::musicNote(), false);
}
void typeFunOn(QPainter& p, const QSizeF& s) {
  typeButton(p, s, kMarkerFun, glyph::musicNote(), true);
}

// The map provider's logo in the map's corner: its name on a pale plate.
void mapLogo(QPainter& p, const QSizeF& s) {
  const QRectF r = whole(s).adjusted(0.5, 0.5, -0.5, -0.5);
  fillRounded(p, r, 3, QColor(255, 255, 255, 190));
  // drawText draws bold, its default, at size 9.
  drawText(p, r, QStringLiteral("地图数据"), 9, kGreyText);
}

void routeStart(QPainter& p, const QSizeF& s) {
  const QRectF r = whole(s).adjusted(2, 2, -2, -2);
  disc(p, r, kGreen, kWhite, 2.5);
  // disc leaves its white 2.5 pen set, so the pen is cleared before the inner dot, 36% of the box.
  p.setPen(Qt::NoPen);
  p.setBrush(kWhite);
  p.drawEllipse(centred(r, r.width() * 0.36, r.height() * 0.36));
}

void routeEnd(QPainter& p, const QSizeF& s) {
  const QRectF r = whole(s).adjusted(2, 2, -2, -2);
  disc(p, r, kOrange, kWhite, 2.5);
  drawGlyph(p, glyph::flag(), centred(r, r.width() * 0.56, r.height() * 0.56), kWhite);
}

void myLocation(QPainter& p, const QSizeF& s) {
  mapButton(p, s, glyph::crosshair(), false);
}
void headingOff(QPainter& p, const QSizeF& s) {
  mapButton(p, s, glyph::compass(), false);
}
void headingOn(QPainter& p, const QSizeF& s) {
  mapButton(p, s, glyph::compass(), true);
}

void headingBeam(QPainter& p, const QSizeF& s) {
  // A fan of light pointing ahead of the user, over the map's centre.
  const QPointF c(s.width() / 2, s.height() / 2);
  QPainterPath fan(c);
  // The path starts at c, so arcTo first draws a line to the arc at 60 degrees. It sweeps to 120,
  // a 60-degree wedge centred straight up, and closeSubpath returns to c.
  fan.arcTo(QRectF(c.x() - 28, c.y() - 28, 56, 56), 60, 60);
  fan.closeSubpath();
  // The gradient's radius of 28 matches the wedge, so the alpha falls from 170 at the user to 0 at
  // the arc.
  QRadialGradient g(c, 28);
  g.setColorAt(0, QColor(133, 183, 34, 170));
  g.setColorAt(1, QColor(133, 183, 34, 0));
  p.fillPath(fan, g);
  p.setPen(QPen(kWhite, 2));
  p.setBrush(kGreen);
  // The dot uses kGreen's values, with a white 2-point ring, over the wedge's point.
  p.drawEllipse(c, 6, 6);
}

void signInQr(QPainter& p, const QSizeF& s) {
  drawTile(p, whole(s).adjusted(1, 1, -1, -1), kGreen, glyph::qrCode(), 0.6);
}

void signInGps(QPainter& p, const QSizeF& s) {
  drawTile(p, whole(s).adjusted(1, 1, -1, -1), kOrange, glyph::crosshair(), 0.64);
}

void appIcon(QPainter& p, const QSizeF& s) {
  drawAppMark(p, whole(s));
}

void defaultAvatar(QPainter& p, const QSizeF& s) {
  const QRectF r = whole(s).adjusted(1, 1, -1, -1);
  QPainterPath round;
  round.addEllipse(r);
  p.fillPath(round, vertical(r, QColor(214, 218, 212), QColor(190, 195, 188)));
  // The clip stays on the painter after return. The glyph box, 7 in at the top and 1 past r at the
  // bottom, puts a 40 canvas's 30-wide glyph square 4 below the disc centre, and the clip trims it
  // at the rim.
  p.setClipPath(round);
  drawGlyph(p, glyph::person(), r.adjusted(4, 7, -4, 1), kWhite);
}

void cameraButton(QPainter& p, const QSizeF& s) {
  drawTile(p, whole(s).adjusted(1, 1, -1, -1), kGreyDark, glyph::camera(), 0.66);
}

void dropDownArrow(QPainter& p, const QSizeF& s) {
  drawGlyph(p, glyph::triangleDown(), whole(s), kWhite);
}

void pageIndicator(QPainter& p, const QSizeF& s) {
  p.setPen(Qt::NoPen);
  p.setBrush(kOrange);
  p.drawEllipse(whole(s).adjusted(0.5, 0.5, -0.5, -0.5));
}

void distanceBadge(QPainter& p, const QSizeF& s) {
  const QRectF r = whole(s).adjusted(1, 1, -1, -1);
  // Both gradient stops are kOrange and kOrangeDark values at alpha 235, so the map shows faintly
  // through the badge.
  fillRounded(p, r, 5, vertical(r, QColor(243, 152, 30, 235), QColor(214, 118, 10, 235)));
  strokeRounded(p, r, 5, QColor(255, 255, 255, 200), 1);
}

void channelSearch(QPainter& p, const QSizeF& s) {
  const QRectF r = whole(s).adjusted(3, 3, -3, -3);
  // Translucent white fill and ring let the background show through, leaving the white magnifier
  // as the only solid part.
  p.setPen(QPen(QColor(255, 255, 255, 60), 1));
  p.setBrush(QColor(255, 255, 255, 30));
  p.drawEllipse(r);
  drawGlyph(p, glyph::magnifier(), centred(r, r.width() * 0.6, r.height() * 0.6), kWhite);
}

}  // namespace skin
