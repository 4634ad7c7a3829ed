#include <gtest/gtest.h>

#include <cmath>

#include "geo/WebMercator.h"

namespace wandora {
namespace {

TEST(WebMercatorTest, OriginMapsToTheCentreOfThePixelWorld) {
  EXPECT_EQ(WebMercator::longitudeToPixelSpaceX(0.0), 268435456.0);
  EXPECT_EQ(WebMercator::pixelSpaceXToLongitude(268435456.0), 0.0);
  EXPECT_EQ(WebMercator::latitudeToPixelSpaceY(0.0), 268435456.0);
  EXPECT_EQ(WebMercator::pixelSpaceYToLatitude(268435456.0), 0.0);
  EXPECT_EQ(WebMercator::longitudeToPixelSpaceX(-180.0), 0.0);
  EXPECT_EQ(WebMercator::longitudeToPixelSpaceX(180.0), 536870912.0);
}

// Expected values computed independently with every single-precision step
// rounded to binary32; a double-precision evaluation gives a different pixel
// for each of them (221064104, 344804159, 879349, 203442672).
TEST(WebMercatorTest, LatitudeUsesSinglePrecisionSteps) {
  EXPECT_EQ(WebMercator::latitudeToPixelSpaceY(30.252594133), 221064105.0);
  EXPECT_EQ(WebMercator::latitudeToPixelSpaceY(-45.5), 344804160.0);
  EXPECT_EQ(WebMercator::latitudeToPixelSpaceY(85.0), 879098.0);
  EXPECT_EQ(WebMercator::latitudeToPixelSpaceY(39.9), 203442668.0);
  EXPECT_EQ(WebMercator::longitudeToPixelSpaceX(120.135965156), 447595193.0);
}

TEST(WebMercatorTest, PixelRoundTripsStayWithinAPixel) {
  for (double lon : {-179.5, -73.98, 0.001, 120.135965156}) {
    const double x = WebMercator::longitudeToPixelSpaceX(lon);
    EXPECT_NEAR(WebMercator::pixelSpaceXToLongitude(x), lon, 1e-6) << lon;
  }
  for (double lat : {-60.0, -0.5, 30.25, 60.0}) {
    const double y = WebMercator::latitudeToPixelSpaceY(lat);
    // single-precision steps cost a few metres, no more
    EXPECT_NEAR(WebMercator::pixelSpaceYToLatitude(y), lat, 1e-4) << lat;
  }
  // Inverse conversions round their input to a whole pixel first.
  EXPECT_EQ(WebMercator::pixelSpaceXToLongitude(268435456.4), 0.0);
}

TEST(WebMercatorTest, MapPointsAreUnroundedAndInvertible) {
  const MapPoint centre = WebMercator::mapPointForCoordinate({0, 0});
  EXPECT_DOUBLE_EQ(centre.x, WebMercator::kMapWorldSize / 2);
  EXPECT_DOUBLE_EQ(centre.y, WebMercator::kMapWorldSize / 2);
  const MapPoint topLeft = WebMercator::mapPointForCoordinate({WebMercator::kMaxLatitude, -180});
  EXPECT_NEAR(topLeft.x, 0, 1e-6);
  EXPECT_NEAR(topLeft.y, 0, 1e-3);
  // Beyond the square world the latitude is clamped.
  EXPECT_EQ(WebMercator::mapPointForCoordinate({89.9, 10}).y, WebMercator::mapPointForCoordinate({90, 10}).y);
  const Coordinate hangzhou{30.252594133, 120.135965156};
  const Coordinate back = WebMercator::coordinateForMapPoint(WebMercator::mapPointForCoordinate(hangzhou));
  EXPECT_NEAR(back.latitude, hangzhou.latitude, 1e-9);
  EXPECT_NEAR(back.longitude, hangzhou.longitude, 1e-9);
  // Half the world is 2^27 map points; at the equator a metre is ~6.7 of them.
  EXPECT_NEAR(WebMercator::mapPointsPerMeterAtLatitude(0), 6.698, 0.001);
}

// The unit-world form the map view model and the tile layer use.
TEST(WebMercatorTest, UnitWorldPointsAndTiles) {
  const auto origin = WebMercator::toWorld(0, 0);
  EXPECT_DOUBLE_EQ(origin.x, 0.5);
  EXPECT_NEAR(origin.y, 0.5, 1e-12);
  EXPECT_NEAR(WebMercator::toWorld(60, 0).y, 0.2903996408605087, 1e-12);
  EXPECT_NEAR(WebMercator::toWorld(89.9, 0).y, 0.0, 1e-9);
  int column = 0;
  int row = 0;
  WebMercator::tileOf(WebMercator::toWorld(39.9042, 116.4074), 10, column, row);
  EXPECT_EQ(column, 843);
  EXPECT_EQ(row, 388);
  WebMercator::tileOf({1.0, -0.2}, 3, column, row);  // clamped to the last column and first row
  EXPECT_EQ(column, 7);
  EXPECT_EQ(row, 0);
  double latitude = 0;
  double longitude = 0;
  WebMercator::toCoordinate(WebMercator::toWorld(31.2304, 121.4737), latitude, longitude);
  EXPECT_NEAR(latitude, 31.2304, 1e-9);
  EXPECT_NEAR(longitude, 121.4737, 1e-9);
  WebMercator::toCoordinate({1.25, 1.5}, latitude, longitude);  // x wraps, y clamps
  EXPECT_NEAR(longitude, -90, 1e-9);
  EXPECT_NEAR(latitude, -WebMercator::kMaxLatitude, 1e-9);
  WebMercator::toCoordinate({1.0, 0.5}, latitude, longitude);
  EXPECT_NEAR(longitude, 180, 1e-9);
  EXPECT_EQ(WebMercator::worldSize(2), 1024.0);
}

}  // namespace
}  // namespace wandora
