/*
 * Checks NationalGridShift's toMars and toEarth over a grid across China and at a few places
 * outside it. Also checks that geoAnswer gives {} for a missing, non-numeric or out-of-range
 * latitude and a geoLatLng answer otherwise.
 */
#include <gtest/gtest.h>

#include "GeoModule.h"
#include "NationalGridShift.h"
#include "platform/Location.h"

namespace guide_server {
namespace {

TEST(NationalGridShiftTest, ShiftsChinaByHundredsOfMetresAndRoundTrips) {
  int checked = 0;
  // The loops step 2.3 degrees in latitude and 3.7 in longitude. The final count check makes sure
  // they did not run empty.
  for (double latitude = 18.5; latitude < 53.0; latitude += 2.3) {
    for (double longitude = 74.0; longitude < 134.0; longitude += 3.7) {
      const LatLng mars = NationalGridShift::toMars(latitude, longitude);
      const double shift = platform::geodesicDistance(latitude, longitude, mars.latitude, mars.longitude);
      EXPECT_GT(shift, 20.0) << latitude << "," << longitude;
      EXPECT_LT(shift, 1000.0) << latitude << "," << longitude;
      const LatLng earth = NationalGridShift::toEarth(mars.latitude, mars.longitude);
      // toEarth undoes toMars to within one centimetre, while the shift itself is between 20 and
      // 1000 metres.
      EXPECT_LT(platform::geodesicDistance(latitude, longitude, earth.latitude, earth.longitude), 0.01);
      ++checked;
    }
  }
  EXPECT_GT(checked, 200);
  // Around West Lake the street map draws things about 500 m east-south-east
  // of their world place.
  const LatLng lake = NationalGridShift::toMars(30.2588, 120.1527);
  EXPECT_NEAR(lake.latitude - 30.2588, -0.0023, 0.0002);
  EXPECT_NEAR(lake.longitude - 120.1527, 0.0047, 0.0002);
}

TEST(NationalGridShiftTest, OutsideChinaNothingMoves) {
  for (auto [latitude, longitude] :
       {std::pair{48.8566, 2.3522}, std::pair{-33.87, 151.21}, std::pair{0.0, 0.0}}) {
    // Paris, Sydney and (0, 0) come back exactly as given.
    const LatLng mars = NationalGridShift::toMars(latitude, longitude);
    EXPECT_EQ(mars.latitude, latitude);
    EXPECT_EQ(mars.longitude, longitude);
  }
}

TEST(NationalGridShiftTest, ModuleAnswers) {
  EXPECT_EQ(geoAnswer(true, std::nullopt, "120"), "{}");
  EXPECT_EQ(geoAnswer(true, "abc", "120"), "{}");
  // A latitude of 95 is out of range and gets the same empty object as a missing or unreadable
  // one.
  EXPECT_EQ(geoAnswer(true, "95", "120"), "{}");
  EXPECT_NE(geoAnswer(true, "30.25", "120.15").find("\"geoLatLng\""), std::string::npos);
}

}  // namespace
}  // namespace guide_server
