#include <gtest/gtest.h>

#include <vector>

#include "platform/Location.h"
#include "platform/TrackReplay.h"
#include "platform/testing/TestContext.h"

namespace platform {
namespace {

struct Recorder : LocationManagerDelegate {
  std::vector<Location> positions;
  std::vector<Heading> headings;
  void didUpdateHeading(LocationManager&, const Heading& heading) override { headings.push_back(heading); }
  std::vector<LocationError> errors;
  void didUpdateToLocation(LocationManager&, const Location& location,
                           const std::optional<Location>&) override {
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

TEST(LocationTest, TheFirstFixAfterARestartArrivesWithinTheDistanceFilter) {
  testing::TestContext test;
  Recorder recorder;
  auto manager = std::make_shared<LocationManager>(test.context().locationSource);
  manager->setDelegate(&recorder);
  manager->distanceFilter = 10.0;
  manager->startUpdatingLocation();
  test.location().deliver({30.0, 120.0});
  manager->stopUpdatingLocation();
  manager->startUpdatingLocation();
  test.location().deliver({30.0, 120.0});      // standing still
  test.location().deliver({30.00005, 120.0});  // about 5.6 m: filtered again
  ASSERT_EQ(recorder.positions.size(), 2u);
  EXPECT_DOUBLE_EQ(recorder.positions[1].latitude, 30.0);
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

TEST(LocationTest, ARecordedTrackReplaysAtItsTimestampsWithHeadings) {
  testing::TestContext test;
  Recorder recorder;
  auto manager = std::make_shared<LocationManager>(test.context().locationSource);
  manager->setDelegate(&recorder);
  manager->startUpdatingLocation();
  manager->startUpdatingHeading();
  // North 111 m in 100 s, a 20 s pause, then east; the last step has no time.
  std::vector<Location> track(4);
  track[0] = {30.000, 120.000};
  track[0].timestamp = 1000;
  track[1] = {30.001, 120.000};
  track[1].timestamp = 1100;
  track[2] = {30.001, 120.000};
  track[2].timestamp = 1120;
  track[3] = {30.001, 120.001};
  TrackReplay replay(test.location(), test.context().mainLoop);
  replay.start(track, 10);  // ten times faster
  test.loop().runPending();
  ASSERT_EQ(recorder.positions.size(), 1u);
  test.loop().advance(test.clock(), 9.9);
  EXPECT_EQ(recorder.positions.size(), 1u) << "the second point is 100 s / 10 later";
  test.loop().advance(test.clock(), 0.1);
  ASSERT_EQ(recorder.positions.size(), 2u);
  EXPECT_NEAR(recorder.positions[1].course, 0, 1e-6);
  EXPECT_NEAR(recorder.positions[1].speed, 1.112, 0.01);
  ASSERT_EQ(recorder.headings.size(), 1u);
  EXPECT_NEAR(recorder.headings[0].trueHeading, 0, 1e-6);
  test.loop().advance(test.clock(), 2.0);
  ASSERT_EQ(recorder.positions.size(), 3u);
  EXPECT_EQ(recorder.headings.size(), 1u) << "standing still turns nothing";
  test.loop().advance(test.clock(), 0.1);
  ASSERT_EQ(recorder.positions.size(), 4u) << "a step without times takes a second / 10";
  ASSERT_EQ(recorder.headings.size(), 2u);
  EXPECT_NEAR(recorder.headings[1].trueHeading, 90, 0.01);
  test.loop().advance(test.clock(), 60);
  EXPECT_EQ(recorder.positions.size(), 4u);
}

TEST(LocationTest, GeodesicDistanceOfOneDegreeOfLatitude) {
  EXPECT_NEAR(geodesicDistance(0, 0, 1, 0), 111195.0, 1.0);
  EXPECT_DOUBLE_EQ(geodesicDistance(30, 120, 30, 120), 0.0);
}

}  // namespace
}  // namespace platform
