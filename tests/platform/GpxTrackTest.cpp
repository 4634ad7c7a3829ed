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

namespace {

TEST(GpxTrackTest, IsoTimesInEveryFormGpxFilesCarry) {
  constexpr double kEight = 1777622400.0;  // 2026-05-01T08:00:00Z
  const struct {
    const char* text;
    std::optional<double> seconds;
  } cases[] = {
      {"2026-05-01T08:00:00Z", kEight},
      {"2026-05-01T08:00:00.250Z", kEight + 0.25},
      {"2026-05-01T16:00:00+08:00", kEight},
      {"2026-05-01T16:00:00.5+08:00", kEight + 0.5},
      {"2026-05-01T16:00:00+0800", kEight},
      {"2026-05-01T16:00:00+08", kEight},
      {"2026-05-01T03:30:00-04:30", kEight},
      {"2026-05-01T08:00:00", kEight},  // no zone: UTC
      {" 2026-05-01t08:00:00z\n", kEight},
      {"2026-05-01 08:00:00Z", kEight},
      {"2026-05-01", std::nullopt},
      {"2026-05-01T08:00Z", std::nullopt},
      {"2026-13-01T08:00:00Z", std::nullopt},
      {"2026-05-01T08:00:00+25:00", std::nullopt},
      {"2026-05-01T08:00:00Zjunk", std::nullopt},
      {"2026-05-01T08:00:00.Z", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) {
    const auto seconds = platform::readIsoTime(c.text);
    ASSERT_EQ(seconds.has_value(), c.seconds.has_value()) << c.text;
    if (seconds) {
      EXPECT_NEAR(*seconds, *c.seconds, 1e-6) << c.text;
    }
  }
}

TEST(GpxTrackTest, PrefixedNamesAccuracyCourseAndSpeed) {
  const auto track = platform::readGpxTrack(R"(<?xml version="1.0"?>
<gpx:gpx xmlns:gpx="http://www.topografix.com/GPX/1/0" version="1.0">
  <gpx:trk><gpx:trkseg>
    <gpx:trkpt lat="30.25" lon="120.15"><gpx:hdop>1.6</gpx:hdop><gpx:pdop>3</gpx:pdop>
      <gpx:course>87.5</gpx:course><gpx:speed>1.4</gpx:speed>
      <gpx:time>2026-05-01T16:00:00+08:00</gpx:time></gpx:trkpt>
    <gpx:trkpt lat="30.26" lon="120.15"><gpx:pdop>4</gpx:pdop><gpx:course>-1</gpx:course></gpx:trkpt>
    <gpx:trkpt lat="30.27" lon="120.15"><gpx:hdop>0</gpx:hdop><gpx:speed>fast</gpx:speed></gpx:trkpt>
  </gpx:trkseg></gpx:trk>
</gpx:gpx>)");
  ASSERT_TRUE(track);
  ASSERT_EQ(track->size(), 3u) << "a prefixed GPX namespace yields its positions";
  EXPECT_DOUBLE_EQ((*track)[0].timestamp, 1777622400.0);
  EXPECT_DOUBLE_EQ((*track)[0].horizontalAccuracy, 1.6 * platform::kGpxRangeError) << "hdop first";
  EXPECT_DOUBLE_EQ((*track)[0].course, 87.5);
  EXPECT_DOUBLE_EQ((*track)[0].speed, 1.4);
  EXPECT_DOUBLE_EQ((*track)[1].horizontalAccuracy, 4 * platform::kGpxRangeError) << "pdop without hdop";
  EXPECT_DOUBLE_EQ((*track)[1].course, -1) << "an invalid course stays unknown";
  EXPECT_DOUBLE_EQ((*track)[1].timestamp, 0.0) << "no time";
  EXPECT_DOUBLE_EQ((*track)[2].horizontalAccuracy, platform::kGpxDefaultAccuracy) << "a zero dop is no dop";
  EXPECT_DOUBLE_EQ((*track)[2].speed, -1);
}

TEST(GpxTrackTest, TheDemoWalkReplaysAtItsRecordedPace) {
  const auto track = platform::readGpxTrackFile(WANDORA_SOURCE_RESOURCES "/tracks/west-lake-walk.gpx");
  ASSERT_TRUE(track);
  ASSERT_GT(track->size(), 100u);
  for (const auto& point : *track)
    ASSERT_GT(point.timestamp, 0) << "every point keeps its time";
  // About 1.4 m/s over the whole walk, as it was recorded.
  double metres = 0;
  for (std::size_t i = 1; i < track->size(); ++i)
    metres += (*track)[i].distanceFrom((*track)[i - 1]);
  const double seconds = track->back().timestamp - track->front().timestamp;
  EXPECT_NEAR(metres / seconds, 1.4, 0.3);
}

}  // namespace
