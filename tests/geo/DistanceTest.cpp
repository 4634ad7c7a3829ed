/*
 * Checks distance display texts, the geodesic distance, and sortByDistance. The sort orders
 * records nearest first and writes each record's distance field, both for values and for shared
 * pointers. Place holds just the fields these operations read and write.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "geo/Distance.h"

namespace wandora {
namespace {

// A stand-in with the fields the distance operations use.
struct Place {
  int id = 0;
  double latitude = 0;
  double longitude = 0;
  // Stays at -1 until an operation writes the computed metres into it.
  double distance = -1;
};

TEST(DistanceTest, DisplayTextsOfBothVariants) {
  struct Case {
    double metres;
    const char* list;
    const char* activity;
  };
  // The rows trace the thresholds. Up to 1000 m the text is metres with two decimals; above that
  // it is kilometres, so 1000.01 gives "1.00km". Past 100 km the activity variant gives ">100km"
  // while the list variant keeps the number (100000.5 gives "100.00km"). Zero and negative
  // distances give empty text.
  const Case cases[] = {
      {0.0, "", ""},
      {-3.0, "", ""},
      {0.004, "0.00m", "0.00m"},
      {12.345, "12.35m", "12.35m"},
      {1000.0, "1000.00m", "1000.00m"},
      {1000.01, "1.00km", "1.00km"},
      {1500.0, "1.50km", "1.50km"},
      {100000.0, "100.00km", "100.00km"},
      {100000.5, "100.00km", ">100km"},
      {2500000.0, "2500.00km", ">100km"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(distanceText(c.metres), c.list) << c.metres;
    EXPECT_EQ(activityDistanceText(c.metres), c.activity) << c.metres;
  }
  EXPECT_EQ(distanceText(NAN), "");
}

TEST(DistanceTest, DistanceIsTheLocationServicesGeodesic) {
  // West Lake's Broken Bridge to Leifeng Pagoda, about 3.1 km.
  const Coordinate bridge{30.2588, 120.1527};
  const Coordinate pagoda{30.2312, 120.1488};
  const double d = distanceBetween(bridge, pagoda);
  EXPECT_NEAR(d, 3091, 15);
  // The result must equal the platform geodesic exactly, not just be close, so distanceBetween has
  // to produce the same number.
  EXPECT_DOUBLE_EQ(d, platform::geodesicDistance(30.2588, 120.1527, 30.2312, 120.1488));
  EXPECT_DOUBLE_EQ(distanceBetween(bridge, bridge), 0.0);
}

TEST(DistanceTest, GetDistanceStoresAndReturns) {
  Place place{1, 30.2588, 120.1527};
  const double d = getDistance(place, Coordinate{30.2312, 120.1488});
  EXPECT_GT(d, 3000);
  EXPECT_DOUBLE_EQ(place.distance, d);
}

TEST(DistanceTest, SortOrdersNearestFirstAndFillsDistances) {
  const Coordinate me{30.25, 120.15};
  std::vector<Place> places = {
      {1, 30.30, 120.15}, {2, 30.26, 120.15}, {3, 0, 0}, {4, 30.25, 120.15}, {5, 30.27, 120.15}};
  auto sorted = sortByDistance(places, me);
  ASSERT_EQ(sorted.size(), 5u);
  std::vector<int> ids;
  for (const auto& p : sorted)
    ids.push_back(p.id);
  // Place 4 sits on the reference point and comes first at zero; place 3 at (0,0) is farthest and
  // comes last.
  EXPECT_EQ(ids, (std::vector<int>{4, 2, 5, 1, 3}));
  EXPECT_DOUBLE_EQ(sorted[0].distance, 0.0);
  for (std::size_t i = 1; i < sorted.size(); ++i)
    EXPECT_LE(sorted[i - 1].distance, sorted[i].distance);
  EXPECT_TRUE(sortByDistance(std::vector<Place>{}, me).empty());
  // A position that is not a number sorts last and breaks nothing.
  std::vector<Place> broken(40, Place{7, 30.26, 120.15});
  // Forty records with one NaN latitude: the nearest record must still come first and the NaN one
  // last.
  broken[3] = {99, NAN, 120.15};
  broken[20] = {1, 30.25, 120.15};
  auto brokenSorted = sortByDistance(broken, me);
  EXPECT_EQ(brokenSorted.front().id, 1);
  EXPECT_EQ(brokenSorted.back().id, 99);
}

TEST(DistanceTest, SortWorksOnSharedRecordsAndKeepsMissingOnes) {
  const Coordinate me{30.25, 120.15};
  std::vector<std::shared_ptr<Place>> places = {std::make_shared<Place>(Place{1, 30.30, 120.15}), nullptr,
                                                std::make_shared<Place>(Place{2, 30.26, 120.15})};
  auto sorted = sortByDistance(places, me);
  ASSERT_EQ(sorted.size(), 3u);
  // A null pointer is kept rather than dropped and is placed first. The other records are sorted
  // by distance and updated through their pointers, so the caller's own objects carry the
  // distances.
  EXPECT_EQ(sorted[0], nullptr);
  EXPECT_EQ(sorted[1]->id, 2);
  EXPECT_EQ(sorted[2]->id, 1);
  EXPECT_GT(places[0]->distance, 5000);  // the shared records themselves carry the distance
}

}  // namespace
}  // namespace wandora
