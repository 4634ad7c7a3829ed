/*
 * Runs the geo helpers on the store's WDRHotspot, WDRTravelSpot and WDRCity records. The tests
 * cover distance from a position, sorting by that distance, the automatic zoom level, the
 * coordinate pair chosen for each map type and finding a city by its recognised locality.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "geo/Distance.h"
#include "geo/MapMarkers.h"
#include "geo/MapZoom.h"
#include "geo/WDRLocationFunctions.h"
#include "store/records/WDRCity.h"
#include "store/records/WDRHotspot.h"
#include "store/records/WDRTravelSpot.h"

namespace wandora {
namespace {

// The offset pair is shifted 0.0023 south and 0.0047 east, so the two pairs can be told apart.
WDRHotspot hotspot(int id, double latitude, double longitude) {
  WDRHotspot h;
  h.hotspotId = id;
  h.latitude = latitude;
  h.longitude = longitude;
  h.latiudeOffset = latitude - 0.0023;
  h.longitudeOffset = longitude + 0.0047;
  return h;
}

platform::Location position(double latitude, double longitude) {
  platform::Location location;
  location.latitude = latitude;
  location.longitude = longitude;
  return location;
}

// The geo operations applied to the store's records.
TEST(RecordsTest, HotspotDistancesSortAndZoom) {
  const auto me = position(30.25, 120.15);
  WDRHotspot one = hotspot(1, 30.26, 120.15);
  // 0.01 degree of latitude is about 1112 metres, and getDistance also stores that result in the
  // record's distance field.
  EXPECT_NEAR(getDistance(one, me), 1112, 2);
  EXPECT_DOUBLE_EQ(one.distance, getDistance(one, me));

  std::vector<WDRHotspot> list = {hotspot(1, 30.30, 120.15), hotspot(2, 0, 0), hotspot(3, 30.2503, 120.15)};
  // The result is ordered nearest first: hotspot 3 at about 33 m, hotspot 1 at about 5.6 km, and
  // hotspot 2 at (0, 0) last.
  const auto sorted = sortByDistance(list, me);
  ASSERT_EQ(sorted.size(), 3u);
  EXPECT_EQ(sorted[0].hotspotId, 3);
  EXPECT_EQ(sorted[1].hotspotId, 1);
  EXPECT_EQ(sorted[2].hotspotId, 2);  // (0, 0) is far away from anywhere in China

  // 33 m away: level 18; the (0, 0) hotspot does not count.
  std::vector<std::shared_ptr<WDRHotspot>> shared = {
      std::make_shared<WDRHotspot>(hotspot(3, 30.2503, 120.15)),
      std::make_shared<WDRHotspot>(hotspot(2, 0, 0))};
  EXPECT_EQ(MapZoom::getAutoMapLevel(shared, {30.25, 120.15}), 18);

  const WDRHotspot drawn = hotspot(4, 30.25, 120.15);
  EXPECT_EQ(coordinateForMapType(drawn, kMapTypeStandard), (Coordinate{30.25 - 0.0023, 120.15 + 0.0047}));
  EXPECT_EQ(coordinateForMapType(drawn, kMapTypeSatellite), (Coordinate{30.25, 120.15}));
  // Only latitude and the offset pair are set, and the standard map reads just the offset pair.
  WDRTravelSpot spot;
  spot.latitude = 30.2;
  spot.latitudeOffset = 30.19;
  spot.longitudeOffset = 120.2;
  EXPECT_EQ(coordinateForMapType(spot, kMapTypeStandard), (Coordinate{30.19, 120.2}));
}

TEST(RecordsTest, CityOfTheRecognisedLocality) {
  std::vector<WDRCity> cities(3);
  cities[0].cityId = 101;
  cities[0].pinyin = "beijing";
  cities[1].cityId = 900;  // no pinyin
  cities[2].cityId = 261;
  cities[2].pinyin = "HangZhou";
  // The locality is upper case and the pinyin mixed case, yet they still match; the city with no
  // pinyin is passed over.
  const auto found = findCityByLocality(cities, "HANGZHOU");
  ASSERT_NE(found, cities.end());
  EXPECT_EQ(found->cityId, 261);
}

}  // namespace
}  // namespace wandora
