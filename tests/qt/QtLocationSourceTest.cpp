#include <gtest/gtest.h>

#include <QDateTime>
#include <QGeoPositionInfo>
#include <chrono>

#include "platform/testing/TestContext.h"
#include "qt/QtLocationSource.h"

namespace {

qint64 wallMilliseconds(platform::testing::TestContext& context) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(context.clock().wallNow().time_since_epoch())
      .count();
}

// What the system states of a fix reaches the guide: accuracy, course, speed
// and the time it was taken (a fix the system kept from earlier is as old as
// it is); what it does not state is unknown (-1) or, for the accuracy, a
// coarse default.
TEST(QtLocationSourceTest, APositionCarriesWhatTheSystemStatesOfIt) {
  platform::testing::TestContext context;
  context.clock().advance(500);
  QGeoPositionInfo stated(QGeoCoordinate(30.25, 120.15, 12),
                          QDateTime::fromMSecsSinceEpoch(wallMilliseconds(context) - 90000));
  stated.setAttribute(QGeoPositionInfo::HorizontalAccuracy, 12.5);
  stated.setAttribute(QGeoPositionInfo::Direction, 87);
  stated.setAttribute(QGeoPositionInfo::GroundSpeed, 1.4);
  const auto location = qt::QtLocationSource::toLocation(stated);
  EXPECT_DOUBLE_EQ(location.latitude, 30.25);
  EXPECT_DOUBLE_EQ(location.longitude, 120.15);
  EXPECT_DOUBLE_EQ(location.altitude, 12);
  EXPECT_DOUBLE_EQ(location.horizontalAccuracy, 12.5);
  EXPECT_DOUBLE_EQ(location.course, 87);
  EXPECT_DOUBLE_EQ(location.speed, 1.4);
  EXPECT_NEAR(location.timestamp, 500 - 90, 1e-3) << "taken 90 s before it arrived";

  const auto bare =
      qt::QtLocationSource::toLocation(QGeoPositionInfo(QGeoCoordinate(30.25, 120.15), QDateTime()));
  EXPECT_DOUBLE_EQ(bare.horizontalAccuracy, qt::QtLocationSource::kUnstatedAccuracy);
  EXPECT_DOUBLE_EQ(bare.course, -1);
  EXPECT_DOUBLE_EQ(bare.speed, -1);
  EXPECT_DOUBLE_EQ(bare.altitude, 0);
  EXPECT_NEAR(bare.timestamp, 500, 1e-3) << "no time: when it arrives";
}

}  // namespace
