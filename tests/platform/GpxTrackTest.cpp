#include "platform/GpxTrack.h"

#include <gtest/gtest.h>

namespace {

TEST(GpxTrackTest, TrackThenRouteThenWayPointsWithoutBadPoints) {
  const auto track = platform::readGpxTrack(R"(<?xml version="1.0"?>
<gpx version="1.1" creator="walk">
  <wpt lat="30.2500" lon="120.1700"/>
  <trk><trkseg>
    <trkpt lat="30.2590" lon="120.1480"><ele>12.5</ele></trkpt>
    <trkpt lat="95" lon="120.1"/>
    <trkpt lat="abc" lon="120.1"/>
    <trkpt lon="120.1"/>
    <trkpt lat="30.2600" lon="120.1500"/>
  </trkseg></trk>
  <rte><rtept lat="30.2610" lon="120.1520"/></rte>
</gpx>)");
  ASSERT_TRUE(track);
  ASSERT_EQ(track->size(), 4u);
  EXPECT_DOUBLE_EQ((*track)[0].latitude, 30.259);
  EXPECT_DOUBLE_EQ((*track)[0].altitude, 12.5);
  EXPECT_DOUBLE_EQ((*track)[1].longitude, 120.15);
  EXPECT_DOUBLE_EQ((*track)[2].latitude, 30.261);
  EXPECT_DOUBLE_EQ((*track)[3].longitude, 120.17);

  EXPECT_FALSE(platform::readGpxTrack("not xml at all"));
  EXPECT_FALSE(platform::readGpxTrack("<kml/>"));
  EXPECT_FALSE(platform::readGpxTrackFile("/nowhere.gpx"));
}

}  // namespace
