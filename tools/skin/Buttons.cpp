// Buttons: navigation-bar buttons and button backgrounds, state pairs
// (normal / pressed / disabled), stars and the microblog service badges.
#include <QPainterPath>

#include "Draw.h"
#include "Glyphs.h"
#include "Palette.h"
#include "Skin.h"

namespace skin {
namespace {

using namespace palette;

QRectF whole(const QSizeF& s) {
  return QRectF(QPointF(0, 0), s);
}

// The raised green look shared by every button that sits on the green bar.
void barFill(QPainter& p, const QPainterPath& shape, const QRectF& r) {
  // A gradient fill and then a faint white outline; save and restore keep the pen and brush
  // changes from reaching the caller's painter.
  p.fillPath(shape, vertical(r, kGreenDark.lighter(112), kGreenDeep));
  p.save();
  p.setPen(QPen(QColor(255, 255, 255, 60), 1));
  p.setBrush(Qt::NoBrush);
  p.drawPath(shape);
  p.restore();
}

// A glyph button for the navigation bar: a soft darker backdrop so the touch
// area reads, and a white glyph.
void navIcon(QPainter& p, const QSizeF& s, const QPainterPath& glyph, const QColor& colour = kWhite) {
  // The backdrop is inset 2. The glyph box is square with a side of 62% of the height: a size 44
  // high gives a box of about 27.3.
  const QRectF r = whole(s).adjusted(2, 2, -2, -2);
  fillRounded(p, r, 6, QColor(0, 0, 0, 40));
  strokeRounded(p, r, 6, QColor(255, 255, 255, 45), 1);
  drawGlyph(p, glyph, centred(r, s.height() * 0.62, s.height() * 0.62), colour);
}

void pill(QPainter& p, const QSizeF& s, const QColor& top, const QColor& bottom, const QColor& border) {
  const QRectF r = whole(s).adjusted(1, 1, -1, -1);
  // A radius of half the height makes the ends fully round.
  fillRounded(p, r, r.height() / 2, vertical(r, top, bottom));
  strokeRounded(p, r, r.height() / 2, border, 1);
}

void roundButton(QPainter& p, const QSizeF& s, const QColor& fill, const QPainterPath& glyph, bool pressed) {
  const QRectF r = whole(s).adjusted(2, 2, -2, -2);
  p.setPen(Qt::NoPen);
  // Pressed shifts both ends of the gradient darker. Unpressed runs from lighter to the plain fill
  // colour.
  p.setBrush(vertical(r, pressed ? fill.darker(115) : fill.lighter(110), pressed ? fill.darker(135) : fill));
  p.drawEllipse(r);
  if (pressed) {
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(kOrange, 2));
    // The orange ring is drawn 1 inside the circle's edge, so its 2-wide pen stays within the
    // button.
    p.drawEllipse(r.adjusted(1, 1, -1, -1));
  }
  // The glyph takes 56% of the circle's width and height, centred.
  drawGlyph(p, glyph, centred(r, r.width() * 0.56, r.height() * 0.56), kWhite);
}

void lineTab(QPainter& p, const QSizeF& s, const QPainterPath& glyph, const QString& label) {
  const QRectF r = whole(s).adjusted(1, 1, -1, -1);
  fillRounded(p, r, 6, vertical(r, kGreen.lighter(106), kGreenDark));
  strokeRounded(p, r, 6, kGreenDeep, 1);
  // An 18-square glyph 14 from the left, centred vertically; the label starts at 34 and is drawn
  // at size 15.
  drawGlyph(p, glyph, QRectF(r.left() + 14, r.center().y() - 9, 18, 18), kWhite);
  drawText(p, QRectF(r.left() + 34, r.top(), r.width() - 40, r.height()), label, 15, kWhite);
}

void starOnWhite(QPainter& p, const QSizeF& s, const QColor& colour) {
  p.fillRect(whole(s), kWhite);  // JPEG: no transparency, the page is white
  drawGlyph(p, glyph::star(), whole(s).adjusted(1, 1, -1, -1), colour);
}

void badge(QPainter& p, const QSizeF& s, const QColor& colour, const QString& letter) {
  const QRectF r = whole(s).adjusted(1, 1, -1, -1);
  fillRounded(p, r, 7, vertical(r, colour.lighter(112), colour));
  // The letter is moved up by 1 inside the badge.
  drawText(p, r.adjusted(0, -1, 0, -1), letter, 18, kWhite);
}

}  // namespace

void backButton(QPainter& p, const QSizeF& s) {
  // w and h are one less than the size, so the outline stays inside the image. The tip is the x
  // where the pointed left side meets the straight top and bottom edges, and radius rounds the two
  // right corners.
  const double w = s.width() - 1, h = s.height() - 1, tip = 11, radius = 5;
  // The path starts at the point at the left, halfway down, then goes up to the tip and along the
  // top. quadTo rounds each right corner, and the path returns along the bottom to the tip.
  QPainterPath shape(QPointF(1, h / 2 + 0.5));
  shape.lineTo(tip, 1);
  shape.lineTo(w - radius, 1);
  shape.quadTo(w, 1, w, 1 + radius);
  shape.lineTo(w, h - radius);
  shape.quadTo(w, h, w - radius, h);
  shape.lineTo(tip, h);
  shape.closeSubpath();
  barFill(p, shape, whole(s));
}

void barButton(QPainter& p, const QSizeF& s) {
  QPainterPath shape;
  shape.addRoundedRect(whole(s).adjusted(1, 1, -1, -1), 5, 5);
  barFill(p, shape, whole(s));
}

void submitButton(QPainter& p, const QSizeF& s) {
  const QRectF r = whole(s).adjusted(1, 1, -1, -1);
  fillRounded(p, r, 6, vertical(r, kGreen.lighter(108), kGreenDark));
  strokeRounded(p, r, 6, kGreenDeep, 1);
}

void tagButton(QPainter& p, const QSizeF& s) {
  pill(p, s, QColor(184, 190, 178), QColor(162, 168, 156), kGreyDark);
}
void tagButtonSelected(QPainter& p, const QSizeF& s) {
  pill(p, s, kOrangeLight, kOrange, kOrangeDark);
}

void downloadStart(QPainter& p, const QSizeF& s) {
  pill(p, s, kGreen.lighter(108), kGreenDark, kGreenDeep);
  drawGlyph(p, glyph::download(), centred(whole(s), 18, 18), kWhite);
}

void downloadPause(QPainter& p, const QSizeF& s) {
  pill(p, s, kOrangeLight, kOrange, kOrangeDark);
  drawGlyph(p, glyph::pause(), centred(whole(s), 18, 18), kWhite);
}

void downloadDone(QPainter& p, const QSizeF& s) {
  // Disabled: a downloaded city carries the white title "更新" over this.
  pill(p, s, QColor(196, 200, 196), QColor(170, 175, 170), kGreyDark);
}

void navAdd(QPainter& p, const QSizeF& s) {
  navIcon(p, s, glyph::plus());
}
void navRefresh(QPainter& p, const QSizeF& s) {
  navIcon(p, s, glyph::refresh());
}
void navNews(QPainter& p, const QSizeF& s) {
  navIcon(p, s, glyph::envelope());
  p.setPen(QPen(kWhite, 1));
  p.setBrush(kOrange);
  // An orange dot of radius 4 with a white rim, centred 7 in from the top-right corner over the
  // envelope.
  p.drawEllipse(QPointF(s.width() - 7, 7), 4, 4);
}
void navList(QPainter& p, const QSizeF& s) {
  navIcon(p, s, glyph::list());
}
void navFilter(QPainter& p, const QSizeF& s) {
  navIcon(p, s, glyph::funnel());
}
void navSearch(QPainter& p, const QSizeF& s) {
  navIcon(p, s, glyph::magnifier());
}

void autoPlayOn(QPainter& p, const QSizeF& s) {
  navIcon(p, s, glyph::speakerWaves());
}

void autoPlayOff(QPainter& p, const QSizeF& s) {
  // The same speaker, muted: waves replaced by a cross, dimmed.
  QPainterPath muted = glyph::speaker();
  // The transform shrinks the cross to 0.45 of its size and moves its point (12, 12) to (17.5,
  // 12). A 24-unit box becomes 10.8 units wide, placed where the waves would be.
  QTransform t;
  t.translate(17.5, 12);
  t.scale(0.45, 0.45);
  t.translate(-12, -12);
  muted = muted.united(t.map(glyph::cross()));
  // An alpha of 170 dims the white glyph to mark the off state.
  navIcon(p, s, muted, QColor(255, 255, 255, 170));
}

void toAudio(QPainter& p, const QSizeF& s) {
  roundButton(p, s, kGreen, glyph::speakerWaves(), false);
}
void toAudioPressed(QPainter& p, const QSizeF& s) {
  roundButton(p, s, kGreen, glyph::speakerWaves(), true);
}
void toMap(QPainter& p, const QSizeF& s) {
  roundButton(p, s, kGreen, glyph::foldedMap(), false);
}
void toMapPressed(QPainter& p, const QSizeF& s) {
  roundButton(p, s, kGreen, glyph::foldedMap(), true);
}

void lineIntroTab(QPainter& p, const QSizeF& s) {
  lineTab(p, s, glyph::info(), QStringLiteral("线路介绍"));
}
void lineDaysTab(QPainter& p, const QSizeF& s) {
  lineTab(p, s, glyph::calendar(), QStringLiteral("每日行程"));
}
void lineMapTab(QPainter& p, const QSizeF& s) {
  lineTab(p, s, glyph::foldedMap(), QStringLiteral("线路地图"));
}

// The three star levels differ only in colour: orange, light orange and grey line.
void starOn(QPainter& p, const QSizeF& s) {
  starOnWhite(p, s, kOrange);
}
void starLow(QPainter& p, const QSizeF& s) {
  starOnWhite(p, s, kOrangeLight);
}
void starOff(QPainter& p, const QSizeF& s) {
  starOnWhite(p, s, kGreyLine);
}

// A 7-wide translucent dark dot with a light rim; the current page gets an 8-wide orange dot
// instead.
void pageDot(QPainter& p, const QSizeF& s) {
  p.setPen(QPen(QColor(255, 255, 255, 200), 1));
  p.setBrush(QColor(0, 0, 0, 90));
  p.drawEllipse(centred(whole(s), 7, 7));
}

void pageDotCurrent(QPainter& p, const QSizeF& s) {
  p.setPen(QPen(kWhite, 1));
  p.setBrush(kOrange);
  p.drawEllipse(centred(whole(s), 8, 8));
}

void sina(QPainter& p, const QSizeF& s) {
  badge(p, s, kSina, QStringLiteral("新"));
}
void sinaGrey(QPainter& p, const QSizeF& s) {
  // Each grey badge uses the greyed form of its service colour and keeps the same letter.
  badge(p, s, greyed(kSina), QStringLiteral("新"));
}
void tencent(QPainter& p, const QSizeF& s) {
  badge(p, s, kTencent, QStringLiteral("腾"));
}
void tencentGrey(QPainter& p, const QSizeF& s) {
  badge(p, s, greyed(kTencent), QStringLiteral("腾"));
}
void netease(QPainter& p, const QSizeF& s) {
  badge(p, s, kNetEase, QStringLiteral("网"));
}
void neteaseGrey(QPainter& p, const QSizeF& s) {
  badge(p, s, greyed(kNetEase), QStringLiteral("网"));
}

}  // namespace skin
