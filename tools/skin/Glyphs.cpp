/*
 * Builds each glyph as a filled QPainterPath inside a 24 x 24 box from circles, polygons, rounded
 * rectangles and curves. United joins pieces and minus cuts holes. Lines, rings and arcs become
 * fill outlines through strokeOf, so each glyph is drawn by filling it, with no pen. Every public
 * function builds a fresh path on each call. Some glyphs reuse others: heartOutline maps heart,
 * speakerWaves extends speaker, and comment cuts a shrunk star out of its bubble.
 */
#include "Glyphs.h"

#include <QPolygonF>

#include <cmath>
#include <numbers>

#include "Draw.h"

namespace skin::glyph {
namespace {

// closeSubpath joins the last point back to the first, so callers list each corner once without
// repeating the start.
QPainterPath polygon(std::initializer_list<QPointF> points) {
  QPainterPath path;
  path.addPolygon(QPolygonF(QList<QPointF>(points)));
  path.closeSubpath();
  return path;
}

// Round caps push each end out by half the width; the 2.6-wide strokes in cross reach 1.3 beyond
// (6, 6) and (18, 18).
QPainterPath line(QPointF a, QPointF b, double width) {
  QPainterPath path(a);
  path.lineTo(b);
  return strokeOf(path, width);
}

QPainterPath circle(QPointF c, double r) {
  QPainterPath path;
  path.addEllipse(c, r, r);
  return path;
}

// The stroke is centred on the circle, so it covers radii r - width/2 to r + width/2; magnifier's
// ring(6, 2.6) spans 4.7 to 7.3.
QPainterPath ring(QPointF c, double r, double width) {
  QPainterPath path;
  path.addEllipse(c, r, r);
  return strokeOf(path, width);
}

QPainterPath rounded(const QRectF& r, double radius) {
  QPainterPath path;
  path.addRoundedRect(r, radius, radius);
  return path;
}

// Cuts holes: the result is a minus b.
QPainterPath minus(const QPainterPath& a, const QPainterPath& b) {
  return a.subtracted(b);
}

}  // namespace

QPainterPath play() {
  return polygon({{8, 4.5}, {8, 19.5}, {19.5, 12}});
}

QPainterPath pause() {
  // Two 4.2-wide bars at x 6 and 13.8 span 6 to 18, centred on 12, with a 3.6 gap between them.
  return rounded({6, 5, 4.2, 14}, 1).united(rounded({13.8, 5, 4.2, 14}, 1));
}

QPainterPath cross() {
  return line({6, 6}, {18, 18}, 2.6).united(line({18, 6}, {6, 18}, 2.6));
}

QPainterPath plus() {
  return line({12, 5}, {12, 19}, 3).united(line({5, 12}, {19, 12}, 3));
}

// The ten vertices alternate between the outer and inner radius in 36-degree steps, starting
// straight up. With the centre at y 12.8, the top tip sits at 1.8 and the two lower tips at about
// 21.7, which balances the star in the box. The default innerRatio 0.42 gives an inner radius of
// 4.62.
QPainterPath star(double innerRatio) {
  QPainterPath path;
  const QPointF c(12, 12.8);
  const double outer = 11;
  for (int i = 0; i < 10; ++i) {
    const double r = i % 2 == 0 ? outer : outer * innerRatio;
    const double a = -std::numbers::pi / 2 + i * std::numbers::pi / 5;
    const QPointF pt(c.x() + r * std::cos(a), c.y() + r * std::sin(a));
    if (i == 0)
      path.moveTo(pt);
    else
      path.lineTo(pt);
  }
  path.closeSubpath();
  return path;
}

QPainterPath pin() {
  QPainterPath path;
  path.moveTo(12, 23);
  path.cubicTo(9, 18, 4.5, 14, 4.5, 9);
  // Sweeping -180 from 180 degrees runs clockwise over the top of the circle centred at (12, 9)
  // with radius 7.5, from (4.5, 9) to (19.5, 9), where the right-hand curve begins.
  path.arcTo(QRectF(4.5, 1.5, 15, 15), 180, -180);
  path.cubicTo(19.5, 14, 15, 18, 12, 23);
  path.closeSubpath();
  // The hole is concentric with the head. drawAppMark paints its accent at the same centre and
  // radius, so the two sets of numbers move together.
  return minus(path, circle({12, 9}, 3));
}

QPainterPath navArrow() {
  return polygon({{12, 2}, {20.5, 21.5}, {12, 16.5}, {3.5, 21.5}});
}

QPainterPath heart() {
  QPainterPath path;
  path.moveTo(12, 21);
  path.cubicTo(5, 16, 2, 12, 2, 8.2);
  path.cubicTo(2, 5, 4.4, 3, 7, 3);
  path.cubicTo(9.2, 3, 11, 4.4, 12, 6.2);
  path.cubicTo(13, 4.4, 14.8, 3, 17, 3);
  path.cubicTo(19.6, 3, 22, 5, 22, 8.2);
  path.cubicTo(22, 12, 19, 16, 12, 21);
  path.closeSubpath();
  return path;
}

QPainterPath heartOutline() {
  QTransform t;
  t.translate(12, 12);
  t.scale(0.9, 0.9);
  t.translate(-12, -12);
  return strokeOf(t.map(heart()), 2.2);
}

QPainterPath speaker() {
  return rounded({3, 9, 4.5, 6}, 0.8).united(polygon({{6.5, 9}, {12.5, 4}, {12.5, 20}, {6.5, 15}}));
}

QPainterPath speakerWaves() {
  QPainterPath waves;
  QPainterPath small;
  // arcMoveTo places the start on the arc at 50 degrees, so no line runs in from the origin. The
  // -100 sweep then runs clockwise down to -50 degrees, an arc opening toward the cone.
  small.arcMoveTo(QRectF(10, 8, 8, 8), 50);
  small.arcTo(QRectF(10, 8, 8, 8), 50, -100);
  QPainterPath large;
  large.arcMoveTo(QRectF(9, 4, 16, 16), 50);
  large.arcTo(QRectF(9, 4, 16, 16), 50, -100);
  return speaker().united(strokeOf(small, 2)).united(strokeOf(large, 2));
}

QPainterPath mic() {
  QPainterPath cup;
  // From 180 degrees, a +180 sweep runs counter-clockwise through the bottom, which gives a
  // U-shaped cup below the capsule centred at (12, 11).
  cup.arcMoveTo(QRectF(5.5, 5, 13, 12), 180);
  cup.arcTo(QRectF(5.5, 5, 13, 12), 180, 180);
  return rounded({8.5, 2, 7, 12}, 3.5)
      .united(strokeOf(cup, 2))
      .united(line({12, 17}, {12, 21}, 2))
      .united(line({8, 21.5}, {16, 21.5}, 2));
}

QPainterPath person() {
  QPainterPath body;
  body.moveTo(3.5, 22);
  body.cubicTo(3.5, 16, 7, 13.5, 12, 13.5);
  body.cubicTo(17, 13.5, 20.5, 16, 20.5, 22);
  body.closeSubpath();
  return circle({12, 7.5}, 4.8).united(body);
}

QPainterPath bed() {
  return rounded({2.5, 5, 2.6, 15}, 1)
      .united(rounded({2.5, 12.5, 19, 4.5}, 1))
      .united(rounded({19, 15, 2.6, 5}, 1))
      .united(rounded({5.8, 8.6, 5, 3.2}, 1.4))
      .united(rounded({11.6, 9, 9.9, 3.4}, 1.2));
}

QPainterPath bag() {
  QPainterPath body = polygon({{4.5, 8}, {19.5, 8}, {20.5, 21.5}, {3.5, 21.5}});
  QPainterPath handle;
  handle.moveTo(8.5, 10.5);
  handle.lineTo(8.5, 6.5);
  handle.arcTo(QRectF(8.5, 3, 7, 7), 180, -180);
  handle.lineTo(15.5, 10.5);
  // The handle is first cut with a 3.2-wide stroke, then added back at 1.8. That leaves a 0.7 gap
  // on each side where it overlaps the body top at y 8.
  return minus(body, strokeOf(handle, 3.2)).united(strokeOf(handle, 1.8));
}

QPainterPath bowl() {
  QPainterPath bowl;
  bowl.moveTo(3, 12);
  bowl.lineTo(21, 12);
  // From the right end (21, 12), a -180 sweep goes clockwise through (12, 21) to (3, 12), closing
  // a half disc under the rim.
  bowl.arcTo(QRectF(3, 3, 18, 18), 0, -180);
  bowl.closeSubpath();
  return bowl.united(rounded({8.5, 19.5, 7, 2.2}, 1))
      .united(line({9, 10.5}, {17.5, 2.5}, 1.4))
      .united(line({12, 10.5}, {20, 4}, 1.4));
}

QPainterPath musicNote() {
  QTransform tilt;
  // Each head ellipse is built at the origin, so the rotation tilts it in place before the
  // translation moves it to the foot of its stem.
  tilt.translate(7, 18.5);
  tilt.rotate(-20);
  QPainterPath head;
  head.addEllipse(QPointF(0, 0), 3.6, 2.7);
  QTransform tilt2;
  tilt2.translate(17, 16.5);
  tilt2.rotate(-20);
  QPainterPath head2;
  head2.addEllipse(QPointF(0, 0), 3.6, 2.7);
  return tilt.map(head)
      .united(tilt2.map(head2))
      .united(rounded({9.4, 4.5, 1.9, 14}, 0.6))
      .united(rounded({19.4, 2.5, 1.9, 14}, 0.6))
      .united(polygon({{9.4, 4.5}, {21.3, 2.5}, {21.3, 6.2}, {9.4, 8.2}}));
}

QPainterPath pagoda() {
  // The lower storey has an arched opening subtracted before it is united with the roofs, so the
  // opening stays a hole.
  return polygon({{11, 1.5}, {13, 1.5}, {12.6, 4}, {11.4, 4}})
      .united(polygon({{5, 7}, {12, 3.5}, {19, 7}, {17, 8}, {7, 8}}))
      .united(QPainterPath(rounded({8.5, 8, 7, 3.5}, 0.3)))
      .united(polygon({{3.5, 13.2}, {12, 9.8}, {20.5, 13.2}, {18.5, 14.2}, {5.5, 14.2}}))
      .united(minus(rounded({7, 14.2, 10, 6.3}, 0.3), rounded({10.3, 16.2, 3.4, 4.3}, 1.5)))
      .united(rounded({3, 20.5, 18, 2}, 0.6));
}

QPainterPath house() {
  QPainterPath roof = polygon({{12, 2.5}, {22.5, 11.5}, {20, 11.5}, {12, 5}, {4, 11.5}, {1.5, 11.5}});
  QPainterPath body = polygon({{5, 10.5}, {12, 5}, {19, 10.5}, {19, 21.5}, {5, 21.5}});
  // The door is cut from the body alone; the roof, added afterwards, overlaps the body's peak
  // without filling the door.
  return roof.united(minus(body, rounded({10, 14.5, 4, 7}, 1)));
}

QPainterPath chat() {
  QPainterPath back = rounded({2, 3, 14, 10}, 3).united(polygon({{5, 12}, {4, 16}, {9, 12.5}}));
  QPainterPath front = rounded({8.5, 9, 13.5, 9.5}, 3).united(polygon({{18, 18}, {20, 21.5}, {14, 18}}));
  // The gap is the front bubble grown by 1.2 on every side: 8.5 - 1.2 = 7.3, width 13.5 + 2.4 =
  // 15.9, radius 3 + 0.8 = 3.8. Subtracting it keeps a 1.2 margin between the bubbles.
  QPainterPath gap = rounded({7.3, 7.8, 15.9, 11.9}, 3.8);
  return minus(back, gap).united(front);
}

QPainterPath foldedMap() {
  QPainterPath map = polygon({{2, 5}, {8, 3}, {16, 5}, {22, 3}, {22, 19}, {16, 21}, {8, 19}, {2, 21}});
  return minus(map, line({8, 4}, {8, 18.5}, 1.2).united(line({16, 5.5}, {16, 20}, 1.2)));
}

QPainterPath dots() {
  return circle({5, 12}, 2.4).united(circle({12, 12}, 2.4)).united(circle({19, 12}, 2.4));
}

QPainterPath camera() {
  QPainterPath body = rounded({2, 7, 20, 14}, 2.5).united(rounded({8, 4, 8, 4.5}, 1.2));
  // Subtracting a ring that spans radius 3.5 to 5.1 leaves body material out to 3.5, and the solid
  // centre disc of 2.4 sits inside that.
  return minus(body, ring({12, 14}, 4.3, 1.6)).united(circle({12, 14}, 2.4));
}

QPainterPath mountain() {
  return polygon({{1.5, 20}, {9, 8}, {13.5, 14.5}, {16, 11.5}, {22.5, 20}}).united(circle({17.5, 6}, 2.6));
}

QPainterPath refresh() {
  QPainterPath arc;
  // The arc goes counter-clockwise from 60 to 340 degrees around (12, 12), radius 8. Its start
  // near (16, 5.1) sits inside the arrowhead triangle.
  arc.arcMoveTo(QRectF(4, 4, 16, 16), 60);
  arc.arcTo(QRectF(4, 4, 16, 16), 60, 280);
  return strokeOf(arc, 2.6).united(polygon({{13.5, 1.5}, {20.5, 4.8}, {14.6, 9.4}}));
}

QPainterPath envelope() {
  QPainterPath body = rounded({2.5, 5, 19, 14}, 2);
  QPainterPath fold;
  fold.moveTo(3, 6.5);
  fold.lineTo(12, 13);
  fold.lineTo(21, 6.5);
  return minus(body, strokeOf(fold, 1.8));
}

QPainterPath list() {
  QPainterPath path;
  // The path starts empty, and uniting onto an empty path gives the added shape. Each row's bar is
  // 2.6 tall, centred on its bullet's y.
  for (double y : {6.0, 12.0, 18.0}) {
    path = path.united(circle({4.5, y}, 1.8)).united(rounded({8.5, y - 1.3, 13, 2.6}, 1.3));
  }
  return path;
}

QPainterPath funnel() {
  return polygon({{2.5, 4}, {21.5, 4}, {14, 12.5}, {14, 20.5}, {10, 18}, {10, 12.5}});
}

QPainterPath magnifier() {
  return ring({10, 10}, 6, 2.6).united(line({14.5, 14.5}, {20.5, 20.5}, 3.2));
}

QPainterPath qrCode() {
  auto finder = [](double x, double y) {
    // The frame is 8 square with a 4.8 hole, leaving 1.6-wide sides. The 2.4 dot at offset 2.8 is
    // centred at x + 4, the frame's centre.
    return minus(rounded({x, y, 8, 8}, 1), rounded({x + 1.6, y + 1.6, 4.8, 4.8}, 0.5))
        .united(rounded({x + 2.8, y + 2.8, 2.4, 2.4}, 0.3));
  };
  QPainterPath path = finder(2, 2).united(finder(14, 2)).united(finder(2, 14));
  const double cells[][2] = {{14, 14}, {17, 14}, {20, 14}, {14, 17}, {17, 20}, {20, 17}, {20, 20},
                             {11, 2},  {11, 6},  {11, 11}, {2, 11},  {6, 11},  {14, 11}, {11, 20}};
  for (const auto& c : cells)
    path = path.united(rounded({c[0], c[1], 2.2, 2.2}, 0.3));
  return path;
}

QPainterPath crosshair() {
  return ring({12, 12}, 7, 2.2)
      .united(circle({12, 12}, 2.8))
      .united(line({12, 1.5}, {12, 5}, 2.2))
      .united(line({12, 19}, {12, 22.5}, 2.2))
      .united(line({1.5, 12}, {5, 12}, 2.2))
      .united(line({19, 12}, {22.5, 12}, 2.2));
}

QPainterPath flag() {
  QPainterPath cloth;
  cloth.moveTo(7, 3.5);
  cloth.cubicTo(11, 1.5, 14, 6, 20, 3.5);
  cloth.lineTo(20, 13);
  cloth.cubicTo(14, 15.5, 11, 11, 7, 13);
  cloth.closeSubpath();
  return rounded({4.5, 2.5, 2.2, 19.5}, 1).united(cloth);
}

QPainterPath book() {
  QPainterPath left;
  left.moveTo(11.2, 6);
  left.cubicTo(8.5, 4, 5, 3.6, 2, 4.4);
  left.lineTo(2, 19.5);
  left.cubicTo(5, 18.8, 8.5, 19.2, 11.2, 21);
  left.closeSubpath();
  QPainterPath right;
  right.moveTo(12.8, 6);
  right.cubicTo(15.5, 4, 19, 3.6, 22, 4.4);
  right.lineTo(22, 19.5);
  right.cubicTo(19, 18.8, 15.5, 19.2, 12.8, 21);
  right.closeSubpath();
  return left.united(right);
}

QPainterPath pencil() {
  QTransform t;
  t.translate(12, 12);
  t.rotate(45);
  QPainterPath body = polygon({{-2.6, -10}, {2.6, -10}, {2.6, 6}, {0, 10.5}, {-2.6, 6}});
  // The 0.9 cut runs from x -3.5 to 3.5, wider than the 5.2 body, so it splits the body into two
  // pieces. The rotation about the origin happens before the move to (12, 12), so the tip at (0,
  // 10.5) lands near (4.6, 19.4), just above the unrotated baseline bar at y 20.2.
  QPainterPath cut = line({-3.5, -6.8}, {3.5, -6.8}, 0.9);
  return t.map(minus(body, cut)).united(rounded({2, 20.2, 9, 1.8}, 0.9));
}

QPainterPath comment() {
  QPainterPath bubble = rounded({2, 3, 20, 14.5}, 3.5).united(polygon({{6, 16}, {5, 22}, {12, 16.5}}));
  QTransform t;
  t.translate(12, 10);
  t.scale(0.42, 0.42);
  // These steps map the star's centre (12, 12.8) to (12, 10) and shrink it to an outer radius of
  // 4.62, so it is cut as a hole in the bubble.
  t.translate(-12, -12.8);
  return minus(bubble, t.map(star()));
}

QPainterPath download() {
  return rounded({10.5, 2, 3, 11}, 1)
      .united(polygon({{5.5, 10}, {18.5, 10}, {12, 17}}))
      .united(rounded({3, 19, 18, 2.8}, 1.2));
}

QPainterPath lock() {
  QPainterPath shackle;
  shackle.moveTo(7.5, 11);
  shackle.lineTo(7.5, 7.5);
  shackle.arcTo(QRectF(7.5, 3, 9, 9), 180, -180);
  shackle.lineTo(16.5, 11);
  // The keyhole slot is cut from the body; the shackle arc, centred at (12, 7.5) with radius 4.5,
  // is stroked over its top.
  QPainterPath body = minus(rounded({4, 10, 16, 12}, 2.2), rounded({11, 13.5, 2, 5}, 1));
  return strokeOf(shackle, 2.4).united(body);
}

QPainterPath power() {
  QPainterPath arc;
  arc.arcMoveTo(QRectF(4, 4.5, 16, 16), 125);
  // A 290-degree sweep from 125 ends at 55, leaving a 70-degree gap around the top where the
  // vertical bar stands.
  arc.arcTo(QRectF(4, 4.5, 16, 16), 125, 290);
  return strokeOf(arc, 2.6).united(line({12, 2.5}, {12, 11}, 2.6));
}

QPainterPath share() {
  return circle({18, 5.5}, 3.3)
      .united(circle({6, 12}, 3.3))
      .united(circle({18, 18.5}, 3.3))
      .united(line({6, 12}, {18, 5.5}, 1.8))
      .united(line({6, 12}, {18, 18.5}, 1.8));
}

QPainterPath chevronLeft() {
  QPainterPath path(QPointF(15, 4));
  path.lineTo(7, 12);
  path.lineTo(15, 20);
  return strokeOf(path, 3);
}

QPainterPath triangleDown() {
  return polygon({{3, 7}, {21, 7}, {12, 18}});
}

QPainterPath info() {
  // The dot and stem are subtracted from the disc, so they show whatever lies under the glyph.
  return minus(circle({12, 12}, 10.5), circle({12, 7}, 1.8).united(rounded({10.5, 10, 3, 8.5}, 1)));
}

QPainterPath calendar() {
  QPainterPath body = rounded({2.5, 4.5, 19, 17}, 2.5);
  QPainterPath holes = rounded({4.5, 10, 15, 9.5}, 1);
  QPainterPath days;
  for (double y : {11.5, 15.5})
    for (double x : {6.0, 10.5, 15.0})
      days = days.united(rounded({x, y, 3, 2.6}, 0.5));
  // The cut area leaves a frame and header; the six day cells, 3 wide at x 6, 10.5 and 15, are
  // then added back inside it.
  return minus(body, holes)
      .united(days)
      .united(rounded({6.5, 2, 2.4, 5}, 1.2))
      .united(rounded({15.1, 2, 2.4, 5}, 1.2));
}

QPainterPath compass() {
  QPainterPath needle = polygon({{12, 4}, {15, 12}, {12, 20}, {9, 12}});
  QTransform t;
  t.translate(12, 12);
  t.rotate(40);
  t.translate(-12, -12);
  // The needle is turned by 40 degrees about (12, 12), the ring's centre; the ring spans radius 9
  // to 11.
  return ring({12, 12}, 10, 2).united(t.map(needle));
}

}  // namespace skin::glyph
