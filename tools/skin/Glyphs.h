#pragma once

#include <QPainterPath>

// Simple vector glyphs, each a fill path inside a 24 x 24 box; draw them with
// skin::drawGlyph, which scales the box into any square.
namespace skin::glyph {

QPainterPath play();
QPainterPath pause();
QPainterPath cross();
QPainterPath plus();
QPainterPath star(double innerRatio = 0.42);
QPainterPath pin();
QPainterPath navArrow();
QPainterPath heart();
QPainterPath heartOutline();
QPainterPath speaker();
QPainterPath speakerWaves();
QPainterPath mic();
QPainterPath person();
QPainterPath bed();
QPainterPath bag();
QPainterPath bowl();
QPainterPath musicNote();
QPainterPath pagoda();
QPainterPath house();
QPainterPath chat();
QPainterPath foldedMap();
QPainterPath dots();
QPainterPath camera();
QPainterPath mountain();
QPainterPath refresh();
QPainterPath envelope();
QPainterPath list();
QPainterPath funnel();
QPainterPath magnifier();
QPainterPath qrCode();
QPainterPath crosshair();
QPainterPath flag();
QPainterPath book();
QPainterPath pencil();
QPainterPath comment();
QPainterPath download();
QPainterPath lock();
QPainterPath power();
QPainterPath share();
QPainterPath chevronLeft();
QPainterPath triangleDown();
QPainterPath info();
QPainterPath calendar();
QPainterPath compass();

}  // namespace skin::glyph
