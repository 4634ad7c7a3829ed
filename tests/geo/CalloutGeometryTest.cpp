#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "geo/CalloutGeometry.h"

namespace wandora {
namespace {

TEST(CalloutGeometryTest, BubbleStandsOnTheParentMarker) {
  CalloutGeometry::Input input;
  input.contentWidth = 194;
  input.contentHeight = 48;
  input.offsetFromParent = {-(194 - 15) / 2.0, -20};
  input.parentFrame = {{142, 180}, {36, 50}};  // a marker centred at x = 160
  const MapScreenRect frame = CalloutGeometry::frame(input);
  EXPECT_EQ(frame.size.width, 194);
  EXPECT_EQ(frame.size.height, 48 + 8 + 6 + 20);
  EXPECT_DOUBLE_EQ(frame.origin.x, 160 - 89.5);
  // Bottom less the shadow allowance = parent top moved by the offset.
  EXPECT_DOUBLE_EQ(frame.maxY() - 6, 180 - 20);
  const MapScreenPoint pointer = CalloutGeometry::pointer(input);
  EXPECT_DOUBLE_EQ(pointer.x, 160);
  EXPECT_DOUBLE_EQ(pointer.y, 160);
}

TEST(CalloutGeometryTest, ScrollKeepsBubblePointerAndTopInside) {
  const MapScreenSize map{320, 411};
  struct Case {
    MapScreenRect bubble;
    MapScreenPoint pointer;
    MapScreenPoint shift;
  };
  const Case cases[] = {
      {{{70, 100}, {194, 82}}, {160, 160}, {0, 0}},      // fits
      {{{-60, 100}, {194, 82}}, {30, 160}, {67, 0}},     // 60 past the left edge
      {{{200, 100}, {194, 82}}, {290, 160}, {-81, 0}},   // 74 past the right edge
      {{{70, -30}, {194, 82}}, {160, 30}, {0, 37}},      // top 30 above the map
      {{{7, 7}, {194, 82}}, {96, 67}, {0, 0}},           // exactly on the left and top margins
      {{{119, 100}, {194, 82}}, {208, 160}, {0, 0}},     // exactly on the right margin
      {{{-40, 100}, {400, 82}}, {30, 160}, {8, 0}},      // wider than the map: the pointer alone
      {{{7, 100}, {100, 82}}, {10, 160}, {28, 0}},       // pointer near the bubble's end
      {{{-100, -30}, {194, 82}}, {-10, 30}, {107, 37}},  // corner
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CalloutGeometry::scrollNeeded(c.bubble, c.pointer, map), c.shift)
        << c.pointer.x << "," << c.bubble.origin.y;
  }
  // Bars 88 points high over the map: the top counts from their lower edge.
  EXPECT_EQ(CalloutGeometry::scrollNeeded({{70, 60}, {194, 82}}, {160, 120}, map, 88),
            (MapScreenPoint{0, 35}));
  EXPECT_EQ(CalloutGeometry::scrollNeeded({{70, 95}, {194, 82}}, {160, 155}, map, 88),
            (MapScreenPoint{0, 0}));
}

// In heading mode the whole map turns about its centre: the screen shows the
// box around the turned bubble, and that box is what must fit.
TEST(CalloutGeometryTest, TurnedMapKeepsTheTurnedBubbleOnTheScreen) {
  const MapScreenSize map{320, 411};
  auto onScreen = [&](MapScreenPoint p, double rotation) {
    const double c = std::cos(rotation), s = std::sin(rotation);
    const double dx = p.x - 160, dy = p.y - 205.5;
    return MapScreenPoint{160 + dx * c - dy * s, 205.5 + dx * s + dy * c};
  };
  // Turned a quarter clockwise, the map's bottom is on the screen's left: a
  // bubble low in the map lies past the screen's left edge (16.5 points, its
  // pointer 5.5 points from the edge), so the content moves up in the map's
  // points until the pointer is 38 points inside.
  const MapScreenPoint quarter =
      CalloutGeometry::scrollNeeded({{70, 300}, {194, 82}}, {160, 360}, map, 0, std::numbers::pi / 2);
  EXPECT_NEAR(quarter.x, 0, 1e-9);
  EXPECT_NEAR(quarter.y, -32.5, 1e-9);

  struct Case {
    double rotation;
    MapScreenRect bubble;
    MapScreenPoint pointer;
  };
  const double pi = std::numbers::pi;
  const Case cases[] = {
      {pi / 2, {{70, 100}, {194, 82}}, {160, 160}},  {pi / 2, {{-60, 300}, {194, 82}}, {30, 360}},
      {pi, {{70, 20}, {194, 82}}, {160, 80}},        {pi / 4, {{-60, 100}, {194, 82}}, {30, 160}},
      {pi / 4, {{150, 330}, {194, 82}}, {240, 390}}, {-pi / 3, {{200, 300}, {194, 82}}, {290, 360}},
      {pi / 6, {{100, -50}, {194, 82}}, {190, 10}},  {-pi / 2, {{70, 160}, {194, 82}}, {160, 220}},
      {0.1, {{-100, -30}, {194, 82}}, {-10, 30}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rotation);
    const MapScreenPoint shift = CalloutGeometry::scrollNeeded(c.bubble, c.pointer, map, 0, c.rotation);
    const MapScreenRect moved{{c.bubble.origin.x + shift.x, c.bubble.origin.y + shift.y}, c.bubble.size};
    for (const MapScreenPoint corner :
         {MapScreenPoint{moved.minX(), moved.minY()}, MapScreenPoint{moved.maxX(), moved.minY()},
          MapScreenPoint{moved.minX(), moved.maxY()}, MapScreenPoint{moved.maxX(), moved.maxY()}}) {
      const MapScreenPoint p = onScreen(corner, c.rotation);
      EXPECT_GE(p.x, 7 - 1e-9);
      EXPECT_LE(p.x, 313 + 1e-9);
      EXPECT_GE(p.y, 7 - 1e-9);
    }
    const MapScreenPoint tip = onScreen({c.pointer.x + shift.x, c.pointer.y + shift.y}, c.rotation);
    EXPECT_GE(tip.x, 38 - 1e-9);
    EXPECT_LE(tip.x, 282 + 1e-9);
  }
  // A turned bubble already on the screen stays where it is.
  EXPECT_EQ(CalloutGeometry::scrollNeeded({{63, 150}, {194, 82}}, {160, 210}, map, 0, pi),
            (MapScreenPoint{0, 0}));
}

TEST(CalloutGeometryTest, ShiftConvertsPointsToDegreesWithTheSpan) {
  const MapRegion region{{30.0, 120.0}, {0.04, 0.032}};
  const Coordinate moved = CalloutGeometry::shiftedCenter(region, {320, 400}, {10, 40});
  // Content moves right and down: the centre goes west and north.
  EXPECT_NEAR(moved.longitude, 120.0 - 0.001, 1e-12);
  EXPECT_NEAR(moved.latitude, 30.0 + 0.004, 1e-12);
}

}  // namespace
}  // namespace wandora
