/*
 * Checks the rule that decides whether a latitude and longitude pair is usable, and the texts
 * shown for location errors.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "geo/Coordinate.h"
#include "geo/LocationErrors.h"

namespace wandora {
namespace {

// The rows show that only the integer part is held against ±90 and ±180 (90.9 passes, 91.0 fails).
// The pair (0,0) and a NaN in either part are rejected, but a single zero part is accepted.
TEST(CoordinateTest, UsableRuleLooksAtIntegerParts) {
  struct Case {
    double latitude;
    double longitude;
    bool usable;
  };
  const Case cases[] = {
      {0.0, 0.0, false},     {30.25, 181.0, false}, {-91.0, 120.0, false}, {90.9, 120.0, true},
      {-90.9, -180.9, true}, {0.0, 120.0, true},    {30.0, 0.0, true},     {91.0, 0.0, false},
      {NAN, 120.0, false},   {30.0, NAN, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(isUsableCoordinate(c.latitude, c.longitude), c.usable) << c.latitude << "," << c.longitude;
  }
}

TEST(CoordinateTest, LocationErrorReasons) {
  EXPECT_EQ(locationErrorReason(platform::LocationError::Denied), "访问被拒绝");
  EXPECT_EQ(locationErrorReason(platform::LocationError::LocationUnknown), "无法定位到你的位置");
  // For other errors the test only asks for some non-empty text that differs from the two fixed
  // messages.
  const auto other = locationErrorReason(platform::LocationError::Network);
  EXPECT_FALSE(other.empty());
  EXPECT_NE(other, "访问被拒绝");
  EXPECT_NE(other, "无法定位到你的位置");
}

}  // namespace
}  // namespace wandora
