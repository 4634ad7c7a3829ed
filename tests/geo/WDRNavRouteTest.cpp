/*
 * Checks WDRNavRoute's helpers: the origin text sent for a route, reading the first route's
 * overview line from an answer, the start and end markers, and the route's bounding rectangle in
 * Web Mercator map points.
 */
#include <gtest/gtest.h>

#include "geo/MapMarkers.h"
#include "geo/Polyline.h"
#include "geo/WDRNavRoute.h"
#include "geo/WebMercator.h"

namespace wandora {
namespace {

// Wraps a position as an optional, so tests can pass either a location or none to originText.
std::optional<platform::Location> origin(double latitude, double longitude) {
  platform::Location location;
  location.latitude = latitude;
  location.longitude = longitude;
  return location;
}

TEST(WDRNavRouteTest, OriginTextFallsBackToTheDefault) {
  // A missing origin, a zero latitude or longitude, and a southern position such as (-33.9, 151.2)
  // all give the fixed default text. A usable origin is written with six decimals.
  EXPECT_EQ(WDRNavRoute::originText(std::nullopt), "30.252594133,120.135965156");
  EXPECT_EQ(WDRNavRoute::originText(origin(0, 120.1)), "30.252594133,120.135965156");
  EXPECT_EQ(WDRNavRoute::originText(origin(30.1, 0)), "30.252594133,120.135965156");
  EXPECT_EQ(WDRNavRoute::originText(origin(-33.9, 151.2)), "30.252594133,120.135965156");
  EXPECT_EQ(WDRNavRoute::originText(origin(30.1, 120.25)), "30.100000,120.250000");
}

TEST(WDRNavRouteTest, AnswerGivesTheFirstRoutesOverviewLine) {
  const std::string line = Polyline::encode({{30.25, 120.15}, {30.26, 120.16}});
  // The second route's line is ignored; only the two points encoded for the first route come back,
  // each within 1e-5.
  const auto two = WDRNavRoute::readAnswer(R"({"routes":[{"overview_polyline":{"points":")" + line +
                                           R"("}},{"overview_polyline":{"points":"??"}}]})");
  ASSERT_TRUE(two.has_value());
  ASSERT_EQ(two->size(), 2u);
  EXPECT_NEAR(two->front().latitude, 30.25, 1e-5);
  EXPECT_NEAR(two->back().longitude, 120.16, 1e-5);
  for (const char* answer :
       {R"({"routes":[]})", R"({"status":"NOT_FOUND"})", R"({"routes":null})", "<html>"}) {
    // An answer with no routes, a null list or unreadable text gives no value, which differs from
    // a route that has no line.
    EXPECT_FALSE(WDRNavRoute::readAnswer(answer).has_value()) << answer;
  }
  // A route without a line decodes to no points (the screen says no route).
  const auto none = WDRNavRoute::readAnswer(R"({"routes":[{}]})");
  ASSERT_TRUE(none.has_value());
  EXPECT_TRUE(none->empty());
}

TEST(WDRNavRouteTest, StartAndEndMarkers) {
  // An empty point list gives no markers, while a single point gives a start and an end at the
  // same place.
  EXPECT_FALSE(WDRNavRoute::routeMarkers({}).has_value());
  const auto one = WDRNavRoute::routeMarkers({*origin(30.25, 120.15)});
  ASSERT_TRUE(one.has_value());
  EXPECT_EQ(one->first.coordinate, one->second.coordinate);
  EXPECT_EQ(routeMarkerLook(one->first.custag)->image, "start_icon.png");
  EXPECT_EQ(routeMarkerLook(one->second.custag)->image, "end_icon.png");
  // With two points, the start takes the first one and the end takes the last.
  const auto two = WDRNavRoute::routeMarkers({*origin(30.25, 120.15), *origin(30.26, 120.16)});
  ASSERT_TRUE(two.has_value());
  EXPECT_EQ(two->first.coordinate, (Coordinate{30.25, 120.15}));
  EXPECT_EQ(two->second.coordinate, (Coordinate{30.26, 120.16}));
  EXPECT_EQ(routeMarkerLook(two->second.custag)->image, "end_icon.png");
}

TEST(WDRNavRouteTest, BoundingRectangleInMapPoints) {
  // An empty route gives a default MapRect, and one point gives a zero-size rectangle at its map
  // point.
  EXPECT_EQ(WDRNavRoute::routeRect({}), MapRect{});
  const auto one = WDRNavRoute::routeRect({*origin(30.25, 120.15)});
  EXPECT_EQ(one.origin, WebMercator::mapPointForCoordinate({30.25, 120.15}));
  EXPECT_EQ(one.size, (MapSize{0, 0}));
  const auto rect =
      WDRNavRoute::routeRect({*origin(30.25, 120.16), *origin(30.27, 120.15), *origin(30.26, 120.17)});
  // Map-point y grows southward. So the minimum corner pairs the highest latitude with the lowest
  // longitude, and the maximum corner the reverse.
  const MapPoint northWest = WebMercator::mapPointForCoordinate({30.27, 120.15});
  const MapPoint southEast = WebMercator::mapPointForCoordinate({30.25, 120.17});
  EXPECT_DOUBLE_EQ(rect.minX(), northWest.x);
  EXPECT_DOUBLE_EQ(rect.minY(), northWest.y);
  EXPECT_DOUBLE_EQ(rect.maxX(), southEast.x);
  EXPECT_DOUBLE_EQ(rect.maxY(), southEast.y);
}

}  // namespace
}  // namespace wandora
