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

}  // namespace
}  // namespace wandora
