#include "platform/GpxTrack.h"

#include <gtest/gtest.h>

namespace {

TEST(GpxTrackTest, TrackThenRouteThenWayPointsWithoutBadPoints) {
  const auto track = platform::readGpxTrack(R"(<?xml version="1.0"?>
<gpx version="1.1" creator="walk">
  <wpt lat="30.2500" lon="120.1700"/>
  <trk><trkseg>
    <trkpt lat="30.2590" lon="120.1480"><ele>12.5</ele><time>2026-05-01T08:00:00Z</time></trkpt>
    <trkpt lat="95" lon="120.1"/>
    <trkpt lat="abc" lon="120.1"/>
    <trkpt lon="120.1"/>
    <trkpt lat="30.2600" lon="120.1500"><time>2026-05-01T08:01:30.5Z</time></trkpt>
  </trkseg></trk>
  <rte><rtept lat="30.2610" lon="120.1520"><time>yesterday</time></rtept></rte>
</gpx>)");
  ASSERT_TRUE(track);
  ASSERT_EQ(track->size(), 4u);
  EXPECT_DOUBLE_EQ((*track)[0].latitude, 30.259);
  EXPECT_DOUBLE_EQ((*track)[0].altitude, 12.5);
  EXPECT_DOUBLE_EQ((*track)[1].longitude, 120.15);
  EXPECT_DOUBLE_EQ((*track)[2].latitude, 30.261);
  EXPECT_DOUBLE_EQ((*track)[3].longitude, 120.17);
  // UTC times as seconds since 1970; none (0) when missing or unreadable.
  EXPECT_DOUBLE_EQ((*track)[0].timestamp, 1777622400.0);
  EXPECT_DOUBLE_EQ((*track)[1].timestamp, 1777622400.0 + 90.5);
  EXPECT_DOUBLE_EQ((*track)[2].timestamp, 0.0);
  EXPECT_DOUBLE_EQ((*track)[3].timestamp, 0.0);

  EXPECT_FALSE(platform::readGpxTrack("not xml at all"));
  EXPECT_FALSE(platform::readGpxTrack("<kml/>"));
  EXPECT_FALSE(platform::readGpxTrackFile("/nowhere.gpx"));
}

}  // namespace
