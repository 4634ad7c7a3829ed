#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "geo/MapZoom.h"
#include "geo/WebMercator.h"

namespace wandora {
namespace {

constexpr MapScreenSize kView{320, 411};
const Coordinate kHangzhou{30.252594133, 120.135965156};

TEST(MapZoomTest, SpanFollowsThePixelSpaceAtTheZoomLevel) {
  const MapSpan span = MapZoom::coordinateSpanWithMapView(kView, kHangzhou, 14);
  // 320 points * 2^6 pixels each, R pixels per radian.
  EXPECT_NEAR(span.longitudeDelta, 320.0 * 64 / WebMercator::kPixelRadius * 180 / M_PI, 1e-6);
  // Northern rows are shorter in degrees than the equator's.
  EXPECT_GT(span.latitudeDelta, 0);
  EXPECT_LT(span.latitudeDelta, 411.0 * 64 / WebMercator::kPixelRadius * 180 / M_PI);
  const MapSpan wider = MapZoom::coordinateSpanWithMapView(kView, kHangzhou, 13);
  EXPECT_NEAR(wider.longitudeDelta, 2 * span.longitudeDelta, 1e-6);
}

TEST(MapZoomTest, ZoomAbove27BecomesTheMaximum) {
  const MapRegion at30 = MapZoom::setCenterCoordinate(kHangzhou, 30, kView);
  const MapRegion at28 = MapZoom::setCenterCoordinate(kHangzhou, 28, kView);
  const MapRegion at27 = MapZoom::setCenterCoordinate(kHangzhou, 27, kView);
  EXPECT_EQ(at30, at28);
  EXPECT_EQ(at30.center, kHangzhou);
  EXPECT_EQ(at27.span, MapZoom::coordinateSpanWithMapView(kView, kHangzhou, 27));
  EXPECT_NE(at27.span, at28.span);
}

TEST(MapZoomTest, ZoomLevelOfAShownRegion) {
  // The level formula counts one level above the span's zoom-20 scale.
  for (unsigned zoom : {3u, 11u, 14u, 18u}) {
    const MapRegion region = MapZoom::setCenterCoordinate(kHangzhou, zoom, kView);
    EXPECT_EQ(MapZoom::getZoomLevel(region.span, kView.width), static_cast<int>(zoom) + 1) << zoom;
  }
  // Whole world in 320 points.
  EXPECT_EQ(MapZoom::getZoomLevel({100, 360}, 320), 0);
  // Nothing shown: no overflow, the closest level.
  EXPECT_EQ(MapZoom::getZoomLevel({0, 0}, 320), 28);
  EXPECT_EQ(MapZoom::getZoomLevel({1, 1}, 0), 28);
}

TEST(MapZoomTest, AutoLevelBands) {
  struct Case {
    double metres;
    int level;
  };
  const Case cases[] = {
      {0, 13},       {20, 13},     {28.125, 13},  {28.2, 18},     {40, 18},  {56.25, 13},
      {56.3, 17},    {100, 17},    {112.5, 13},   {112.6, 16},    {600, 14}, {1000, 13},
      {7372800, 13}, {7372801, 0}, {14745599, 0}, {14745600, 13}, {2e7, 13},
  };
  for (const auto& c : cases)
    EXPECT_EQ(MapZoom::autoMapLevelForDistance(c.metres), c.level) << c.metres;
}

struct Spot {
  double latitude = 0;
  double longitude = 0;
};

// A point `metres` north of `from` on the haversine sphere.
Spot north(const Coordinate& from, double metres) {
  return {from.latitude + metres / 6371008.8 * 180 / M_PI, from.longitude};
}

TEST(MapZoomTest, AutoLevelAveragesUsableWorldPairs) {
  const Coordinate centre{30.25, 120.15};
  EXPECT_EQ(MapZoom::getAutoMapLevel(std::vector<Spot>{north(centre, 40)}, centre), 18);
  EXPECT_EQ(MapZoom::getAutoMapLevel(std::vector<Spot>{north(centre, 100)}, centre), 17);
  EXPECT_EQ(MapZoom::getAutoMapLevel(std::vector<Spot>{north(centre, 20)}, centre), 13);
  // Average of 30 m and 90 m is 60 m: level 17.
  EXPECT_EQ(MapZoom::getAutoMapLevel(std::vector<Spot>{north(centre, 30), north(centre, 90)}, centre), 17);
  // Unusable pairs count for nothing; with one usable left, the sum is not divided.
  EXPECT_EQ(MapZoom::getAutoMapLevel(std::vector<Spot>{{0, 0}, north(centre, 40), {95, 10}}, centre), 18);
  EXPECT_EQ(MapZoom::getAutoMapLevel(std::vector<Spot>{{0, 0}, {0, 0}, {0, 0}}, centre), 13);
  EXPECT_EQ(MapZoom::getAutoMapLevel(std::vector<Spot>{}, centre), 13);
  // Lists of shared records, including a missing one.
  std::vector<std::shared_ptr<Spot>> shared = {std::make_shared<Spot>(north(centre, 40)), nullptr};
  EXPECT_EQ(MapZoom::getAutoMapLevel(shared, centre), 18);
}

}  // namespace
}  // namespace wandora
