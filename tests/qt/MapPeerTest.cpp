#include <gtest/gtest.h>

#include <QImage>
#include <numbers>

#include "qt/QtShell.h"
#include "qt/QtWindow.h"
#include "qt/ViewPeer.h"
#include "ui/Animation.h"
#include "ui/MapView.h"
#include "ui/Window.h"
#include "ui/testing/Driver.h"

using namespace ui;

namespace {

bool isDotBlue(QColor c) {
  return c.blue() > 200 && c.red() < 80 && c.green() > 80 && c.green() < 160;
}
bool isRed(QColor c) {
  return c.red() > 200 && c.green() < 60 && c.blue() < 60;
}
bool isBlue(QColor c) {
  return c.blue() > 200 && c.red() < 60 && c.green() < 60;
}

}  // namespace

// The traveller's dot is drawn where the model places it: shifted like the
// street map's markers, at the world position on satellite imagery.
TEST(MapPeerTest, TheUserDotIsDrawnAtTheModelsShiftedPosition) {
  platform::testing::TestContext context;
  ui::testing::Driver driver{context};
  auto map = make<MapView>(Rect(0, 20, 320, 300));
  map->setRegion(CoordinateRegion{{30.25, 120.16}, {0.02, 0.02}});
  driver.window().addSubview(map);
  map->setShowsUserLocation(true);
  driver.deliverLocation(30.25, 120.16);
  map->setUserLocationShift({30.25, 120.16}, {30.248, 120.165});
  qt::QtShell shell(2.0);
  shell.pump();

  auto pixelAt = [&](Coordinate at) {
    const Point p = map->convertToWindow(map->convertCoordinateToPoint(at));
    return shell.window().grab().toImage().pixelColor(static_cast<int>(p.x * 2), static_cast<int>(p.y * 2));
  };
  EXPECT_TRUE(isDotBlue(pixelAt({30.248, 120.165})));
  EXPECT_FALSE(isDotBlue(pixelAt({30.25, 120.16}))) << "not at the world position";

  map->setMapType(MapType::Satellite);
  shell.pump();
  EXPECT_TRUE(isDotBlue(pixelAt({30.25, 120.16})));
  EXPECT_FALSE(isDotBlue(pixelAt({30.248, 120.165})));
}

// Around the dot, the halo of the fix's accuracy: tinted within its radius,
// the plain map beyond it; a fix good to a few metres has no halo beyond
// the dot.
TEST(MapPeerTest, TheDotHasAHaloOfItsAccuracy) {
  platform::testing::TestContext context;
  ui::testing::Driver driver{context};
  auto map = make<MapView>(Rect(0, 20, 320, 300));
  map->setRegion(CoordinateRegion{{30.25, 120.16}, {0.02, 0.02}});
  driver.window().addSubview(map);
  map->setShowsUserLocation(true);
  driver.deliverLocation(30.25, 120.16, 400);
  qt::QtShell shell(2.0);
  shell.pump();
  const double radius = map->userAccuracyRadius();
  ASSERT_GT(radius, 30);
  const Point centre = map->convertToWindow(map->convertCoordinateToPoint({30.25, 120.16}));
  auto pixelRight = [&](double points) {
    return shell.window().grab().toImage().pixelColor(static_cast<int>((centre.x + points) * 2),
                                                      static_cast<int>(centre.y * 2));
  };
  auto tinted = [](QColor c) { return c.blue() > c.red() + 10; };
  EXPECT_TRUE(tinted(pixelRight(radius * 0.6))) << "inside the halo";
  EXPECT_FALSE(tinted(pixelRight(radius * 1.3))) << "beyond it";
  driver.deliverLocation(30.25, 120.16, 5);
  shell.pump();
  EXPECT_FALSE(tinted(pixelRight(radius * 0.6)));
}

// A bubble (blue, 100 x 50 points at (40, 60), a red 20 x 10 piece in its
// top left corner) anchored at the middle of its bottom edge, (90, 110)
// points = (180, 220) pixels, as a callout is at its pointer's tip.
TEST(MapPeerTest, AnAnnotationViewScalesAndTurnsAboutItsAnchor) {
  platform::testing::TestContext context;
  ui::testing::Driver driver{context};
  auto bubble = make<AnnotationView>();
  bubble->setFrame(Rect(40, 60, 100, 50));
  bubble->setBackgroundColor(Color{0, 0, 1, 1});
  auto corner = make<View>(Rect(0, 0, 20, 10));
  corner->setBackgroundColor(Color{1, 0, 0, 1});
  bubble->addSubview(corner);
  bubble->transformAnchor = Point{0.5, 1.0};
  bubble->setScale(0.001);
  driver.window().addSubview(bubble);
  qt::QtShell shell(2.0);
  shell.pump();
  auto* peer = shell.window().peerFor(*bubble);
  ASSERT_NE(peer, nullptr);
  Animator::current().animate(
      1.0, [&] { bubble->setScale(2.0); }, {}, AnimationOptions{0, AnimationCurve::Linear});
  for (const double seconds : {0.25, 0.5, 0.75}) {
    SCOPED_TRACE(seconds);
    driver.advance(0.25);
    shell.pump();
    const QRect g = peer->geometry();
    EXPECT_GT(g.width(), 10);
    EXPECT_NEAR(g.center().x(), 180, 1);
    EXPECT_NEAR(g.bottom() + 1, 220, 1) << "the bottom edge stays put while it grows";
  }
  driver.advance(0.3);
  shell.pump();
  EXPECT_EQ(peer->geometry(), QRect(-20, 20, 400, 200));
  EXPECT_EQ(shell.window().peerFor(*corner)->geometry(), QRect(0, 0, 80, 40));
  const QImage picture = shell.window().grab().toImage();
  EXPECT_TRUE(isRed(picture.pixelColor(10, 30)));
  EXPECT_TRUE(isBlue(picture.pixelColor(120, 215)));
  EXPECT_FALSE(isBlue(picture.pixelColor(120, 225))) << "nothing below the anchor";

  // A quarter turn clockwise about the same point: the bubble lies to its right.
  bubble->setScale(1);
  bubble->setRotation(std::numbers::pi / 2);
  shell.pump();
  EXPECT_EQ(peer->geometry(), QRect(180, 120, 100, 200));
}

// Only a pin without a picture is drawn as the platform's red-headed pin; a
// view that is no pin (a callout bubble) shows nothing but its background
// and subviews, so no pin head shines through a bubble's empty corners.
TEST(MapPeerTest, APinHeadIsDrawnForPinsOnly) {
  platform::testing::TestContext context;
  ui::testing::Driver driver{context};
  for (const bool pin : {true, false}) {
    SCOPED_TRACE(pin);
    auto view = make<AnnotationView>();
    view->setFrame(Rect(40, 60, 32, 39));
    view->isPin = pin;
    driver.window().addSubview(view);
    qt::QtShell shell(2.0);
    shell.pump();
    // The head's middle: a quarter of the width across, 2 points down.
    const QColor head = shell.window().grab().toImage().pixelColor(2 * 56, 2 * 70);
    EXPECT_EQ(isRed(head), pin);
    view->removeFromSuperview();
  }
}
