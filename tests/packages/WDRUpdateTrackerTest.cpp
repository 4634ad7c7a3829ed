/*
 * Checks how WDRUpdateTracker builds request addresses from the configured web API root, and how
 * it keeps answer dates per city and address in the SM_T_UPDATE_CONNECT table. Each test gets a
 * fresh TestContext, sets the API root as a configuration override and initialises the database in
 * SetUp. rows() counts the table so that a test can tell which calls write. Dates are written with
 * saveAnswerDate, the failure calls and saveChannelTreeDate, and read back with dateToSend.
 */
#include <gtest/gtest.h>

#include "PackageFixture.h"
#include "core/WDRSysConfig.h"
#include "packages/WDRUpdateTracker.h"
#include "platform/testing/TestContext.h"

namespace wandora {
namespace {

class WDRUpdateTrackerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The override must be set before initDataBase and before any address is built, since every
    // expected address below starts with this root.
    test.context().configOverrides[WDRSysConfig::kWebApiKey] = "http://guide/api/";
    ASSERT_TRUE(WDRSysConfig::initDataBase());
  }
  int rows() {
    // Counts rows across all cities and addresses, so a count of 1 after two committed saves shows
    // that the second save updated the same row.
    return testing::queryCount(*WDRSysConfig::getDataFile(), "SELECT count(*) FROM SM_T_UPDATE_CONNECT");
  }
  platform::testing::TestContext test;
};

TEST_F(WDRUpdateTrackerTest, AddressKeys) {
  EXPECT_EQ(WDRUpdateTracker::cityInfoAddress(), "http://guide/api/city!queryInfoByCity.action");
  EXPECT_EQ(WDRUpdateTracker::hotspotListAddress(), "http://guide/api/hotspot!getHotspotList.action");
  EXPECT_EQ(WDRUpdateTracker::favouriteAddress(), "http://guide/api/fav_new!sycChannelFav.action");
  EXPECT_EQ(WDRUpdateTracker::channelTreeAddress(261, 7),
            "http://guide/api/channel!allChannel.action?cityId=261&parentId=7");
}

TEST_F(WDRUpdateTrackerTest, DatesAdvanceOnlyAfterCommittedRows) {
  const auto city = WDRUpdateTracker::cityInfoAddress();
  // With nothing stored the date is absent (nullopt), which is not the same as a stored empty
  // date.
  EXPECT_EQ(WDRUpdateTracker::dateToSend(261, city), std::nullopt);
  // When rowsCommitted is false, nothing is written and the call returns false, so a date is
  // recorded only once the answer's rows are in.
  EXPECT_FALSE(WDRUpdateTracker::saveAnswerDate(261, city, "d1", /*rowsCommitted=*/false));
  EXPECT_EQ(rows(), 0);
  EXPECT_TRUE(WDRUpdateTracker::saveAnswerDate(261, city, "d1", true));
  EXPECT_TRUE(WDRUpdateTracker::saveAnswerDate(261, city, "d2", true));
  // "d3" is refused, so the date read back stays "d2".
  EXPECT_FALSE(WDRUpdateTracker::saveAnswerDate(261, city, "d3", false));
  EXPECT_EQ(WDRUpdateTracker::dateToSend(261, city), "d2");
  EXPECT_EQ(rows(), 1);
  // A failed request while reachable adds an empty record; the first stays in use.
  EXPECT_TRUE(WDRUpdateTracker::cityInfoFailed(261));
  EXPECT_EQ(rows(), 2);
  EXPECT_EQ(WDRUpdateTracker::dateToSend(261, city), "d2");
  // An answer without a date, for a new city, stores an empty date.
  EXPECT_TRUE(WDRUpdateTracker::saveAnswerDate(300, city, std::nullopt, true));
  // The empty string here is a stored value, unlike the nullopt returned for a city with no
  // record.
  EXPECT_EQ(WDRUpdateTracker::dateToSend(300, city), "");
}

TEST_F(WDRUpdateTrackerTest, HotspotListFailureEmptiesTheDate) {
  const auto list = WDRUpdateTracker::hotspotListAddress();
  WDRUpdateTracker::saveAnswerDate(261, list, "h1", true);
  // After a failed hotspot list request the date reads back empty, whether a record existed (261)
  // or not (262), giving one row for each city.
  EXPECT_TRUE(WDRUpdateTracker::hotspotListFailed(261));
  EXPECT_EQ(WDRUpdateTracker::dateToSend(261, list), "");
  EXPECT_TRUE(WDRUpdateTracker::hotspotListFailed(262));
  EXPECT_EQ(WDRUpdateTracker::dateToSend(262, list), "");
  EXPECT_EQ(rows(), 2);
}

TEST_F(WDRUpdateTrackerTest, ChannelTreesKeepSeparateDatesAndEmptyListsKeepThem) {
  EXPECT_TRUE(WDRUpdateTracker::saveChannelTreeDate(261, 0, "c0", 3, true));
  EXPECT_TRUE(WDRUpdateTracker::saveChannelTreeDate(261, 5, "c5", 1, true));
  // A tree answer with zero entries returns false and keeps "c0", and so does an uncommitted
  // answer with entries.
  EXPECT_FALSE(WDRUpdateTracker::saveChannelTreeDate(261, 0, "later", 0, true));
  EXPECT_FALSE(WDRUpdateTracker::saveChannelTreeDate(261, 0, "later", 2, false));
  // The second committed save for parent 5 replaces "c5"; each parent keeps its own row, hence two
  // rows.
  EXPECT_TRUE(WDRUpdateTracker::saveChannelTreeDate(261, 5, "c5b", 2, true));
  EXPECT_EQ(WDRUpdateTracker::dateToSend(261, WDRUpdateTracker::channelTreeAddress(261, 0)), "c0");
  EXPECT_EQ(WDRUpdateTracker::dateToSend(261, WDRUpdateTracker::channelTreeAddress(261, 5)), "c5b");
  EXPECT_EQ(rows(), 2);
  // After clear() the tree date is absent again.
  EXPECT_TRUE(WDRUpdateTracker::clear());
  EXPECT_EQ(WDRUpdateTracker::dateToSend(261, WDRUpdateTracker::channelTreeAddress(261, 0)), std::nullopt);
}

}  // namespace
}  // namespace wandora
