#include <gtest/gtest.h>

#include <vector>

#include "platform/Location.h"
#include "platform/testing/TestContext.h"

namespace platform {
namespace {

struct Recorder : LocationManagerDelegate {
  std::vector<Location> positions;
  std::vector<LocationError> errors;
  void didUpdateToLocation(LocationManager&, const Location& location, const std::optional<Location>&) override {
    positions.push_back(location);
  }
  void didFailWithError(LocationManager&, LocationError error) override { errors.push_back(error); }
};

TEST(LocationTest, DistanceFilterDropsSmallMovesAndStopEndsUpdates) {
  testing::TestContext test;
  Recorder recorder;
  auto manager = std::make_shared<LocationManager>(test.context().locationSource);
  manager->setDelegate(&recorder);
  manager->distanceFilter = 10.0;
  manager->startUpdatingLocation();
  test.location().deliver({30.0, 120.0});
  test.location().deliver({30.00005, 120.0});  // about 5.6 m
  test.location().deliver({30.0002, 120.0});   // about 22 m
  manager->stopUpdatingLocation();
  test.location().deliver({31.0, 120.0});
  ASSERT_EQ(recorder.positions.size(), 2u);
  EXPECT_DOUBLE_EQ(recorder.positions[1].latitude, 30.0002);
}

TEST(LocationTest, FixedPositionArrivesFromTheLoopAndReplayFollowsTimers) {
  testing::TestContext test;
  Recorder recorder;
  auto manager = std::make_shared<LocationManager>(test.context().locationSource);
  manager->setDelegate(&recorder);
  test.location().setFixedPosition(Location{30.25, 120.16});
  manager->startUpdatingLocation();
  EXPECT_TRUE(recorder.positions.empty());
  test.loop().runPending();
  ASSERT_EQ(recorder.positions.size(), 1u);
  test.location().replay({{30.26, 120.16}, {30.27, 120.16}}, 1.0);
  test.loop().advance(test.clock(), 5.0);
  EXPECT_EQ(recorder.positions.size(), 3u);
  test.location().deliverError(LocationError::Denied);
  EXPECT_EQ(recorder.errors, std::vector<LocationError>{LocationError::Denied});
}

TEST(LocationTest, GeodesicDistanceOfOneDegreeOfLatitude) {
  EXPECT_NEAR(geodesicDistance(0, 0, 1, 0), 111195.0, 1.0);
  EXPECT_DOUBLE_EQ(geodesicDistance(30, 120, 30, 120), 0.0);
}

}  // namespace
}  // namespace platform
