#include <gtest/gtest.h>

#include "StoreTestSupport.h"
#include "core/Json.h"
#include "platform/Log.h"
#include "store/dao/WDRAppStoreDao.h"
#include "store/dao/WDRColContentDao.h"
#include "store/dao/WDRColLoginDao.h"
#include "store/dao/WDRHouseDao.h"
#include "store/dao/WDRNewsDao.h"
#include "store/dao/WDRPersonalNoteDao.h"
#include "store/dao/WDRUpdateConnectDao.h"

namespace wandora {
namespace {

using MemberTablesTest = testing::StoreTest;

TEST_F(MemberTablesTest, SaveOrUpdateUpdateConnectKeepsOneRowPerRequest) {
  WDRUpdateConnectDao dao;
  EXPECT_FALSE(dao.saveOrUpdateUpdateConnect(nullptr));
  WDRUpdateConnect first;
  first.objId = 261;
  first.connectUrl = std::string("hotspot!list.action");
  first.updateDate = std::string("2012-01-01 00:00:00");
  ASSERT_TRUE(dao.saveOrUpdateUpdateConnect(&first));
  EXPECT_NE(first.connectId, 0);

  WDRUpdateConnect prototype;
  prototype.objId = 261;
  prototype.connectUrl = first.connectUrl;
  auto again = dao.getObject(prototype);
  ASSERT_TRUE(again);
  EXPECT_EQ(again->connectId, first.connectId);
  again->updateDate = std::string("2012-02-02 00:00:00");
  ASSERT_TRUE(dao.saveOrUpdateUpdateConnect(&*again));
  EXPECT_EQ(count("SM_T_UPDATE_CONNECT"), 1);
  EXPECT_EQ(dao.getObject(prototype)->updateDate, "2012-02-02 00:00:00");

  // updateObject writes only when there is a date.
  again->updateDate = std::string("2012-03-03 00:00:00");
  ASSERT_TRUE(dao.updateObject(*again));
  EXPECT_EQ(dao.getObject(prototype)->updateDate, "2012-03-03 00:00:00");
  again->updateDate.reset();
  EXPECT_FALSE(dao.updateObject(*again));
  prototype.objId = 1;
  EXPECT_FALSE(dao.getObject(prototype));
}

TEST_F(MemberTablesTest, UnsentViewsAsJson) {
  WDRColContentDao dao;
  EXPECT_EQ(dao.getNoSyncColContentsJsonString(), "[]");
  WDRColContent view;
  view.loginId = std::string("tok1");
  view.objId = 5;
  view.type = 3;
  view.count = 2;
  view.audioTime = std::string("12");
  ASSERT_TRUE(dao.insert(view));
  view.audioTime.reset();
  view.objId = 6;
  ASSERT_TRUE(dao.insert(view));
  view.isSync = 1;  // already sent: not listed
  ASSERT_TRUE(dao.insert(view));
  EXPECT_EQ(
      dao.getNoSyncColContentsJsonString(),
      R"([{"id":1,"tokenId":"tok1","objId":5,"type":3,"count":2,"audio_time":"12","mobileType":2},)"
      R"J({"id":2,"tokenId":"tok1","objId":6,"type":3,"count":2,"audio_time":"(null)","mobileType":2}])J");

  // A stored text with a quote still gives a valid array.
  view.isSync = 0;
  view.loginId = std::string(R"(a"b)");
  ASSERT_TRUE(dao.insert(view));
  auto parsed = json::Document::parse(dao.getNoSyncColContentsJsonString());
  ASSERT_TRUE(parsed);
  EXPECT_EQ(parsed->root().size(), 3u);

  auto unsent = dao.getNoSyncColContents();
  ASSERT_EQ(unsent.size(), 3u);
  unsent[0].isSync = 1;
  ASSERT_TRUE(dao.update(unsent[0]));
  ASSERT_TRUE(dao.deleteRecord(unsent[1]));
  EXPECT_EQ(dao.getNoSyncColContents().size(), 1u);
}

TEST_F(MemberTablesTest, LaunchRecordsWaitUntilSent) {
  WDRColLoginDao dao;
  WDRColLogin launch;
  launch.ip = std::string("10.0.0.1");
  launch.memberId = 3;
  launch.tokenId = std::string("t");
  launch.market = 4;
  launch.latitude = std::string("");
  ASSERT_TRUE(dao.insert(launch));
  auto unsent = dao.getNoSyncColLogins();
  ASSERT_EQ(unsent.size(), 1u);
  EXPECT_EQ(unsent[0].market, 4);
  EXPECT_EQ(unsent[0].latitude, "");
  EXPECT_FALSE(unsent[0].imsi);
  unsent[0].isSync = 1;
  ASSERT_TRUE(dao.update(unsent[0]));
  EXPECT_TRUE(dao.getNoSyncColLogins().empty());
  ASSERT_TRUE(dao.deleteRecord(unsent[0]));
  EXPECT_EQ(count("COL_T_LOGIN"), 0);
}

TEST_F(MemberTablesTest, NewsStateMarksOnlyUnreadNews) {
  WDRNewsDao dao;
  WDRNews news;
  news.n_title = std::string("old");
  ASSERT_TRUE(dao.insert(news, 2));
  news.n_title = std::string("new");
  ASSERT_TRUE(dao.insert(news, 0));
  ASSERT_TRUE(dao.updateNewsState(1));
  EXPECT_TRUE(dao.getNewsForUserWithState(0).empty());
  ASSERT_EQ(dao.getNewsForUserWithState(1).size(), 1u);
  EXPECT_EQ(dao.getNewsForUserWithState(1)[0].n_title, "new");
  EXPECT_EQ(dao.getNewsForUserWithState(2)[0].n_title, "old");
}

TEST_F(MemberTablesTest, PersonalNotesAreReplacedAsAWhole) {
  WDRPersonalNoteDao dao;
  WDRPersonalNote n;
  n.noteId = 1;
  n.title = std::string("攻略");
  ASSERT_TRUE(dao.syncNotes({n}));
  ASSERT_EQ(dao.getList().size(), 1u);
  ASSERT_TRUE(dao.syncNotes({}));
  EXPECT_TRUE(dao.getList().empty());
}

TEST_F(MemberTablesTest, StoreValuesByKey) {
  WDRAppStoreDao dao;
  EXPECT_FALSE(dao.getAllStores());
  WDRAppStore value;
  value.key = std::string("STORE_CITY_ID_KEY");
  value.value = std::string("261");
  ASSERT_TRUE(dao.insert(value));
  value.value = std::string("1");
  ASSERT_TRUE(dao.update(value));
  EXPECT_EQ(dao.getAppStoreByKey("STORE_CITY_ID_KEY")->value, "1");
  EXPECT_EQ(dao.getAllStores()->size(), 1u);
  WDRAppStore noValue;
  noValue.key = std::string("K");
  EXPECT_FALSE(dao.insert(noValue));
  ASSERT_TRUE(dao.deleteByKey("STORE_CITY_ID_KEY"));
  EXPECT_FALSE(dao.getAppStoreByKey("STORE_CITY_ID_KEY"));
}

TEST_F(MemberTablesTest, FavouriteLookUpsGiveNoneWhenEmpty) {
  WDRHouseDao dao;
  EXPECT_FALSE(dao.searchHousesWithNoLogin().has_value());
  auto house = [](int memberId, int channelId, int favId, int sync, int valid) {
    WDRHouse h;
    h.memberId = memberId;
    h.channelId = channelId;
    h.favId = favId;
    h.isSync = sync;
    h.isValid = valid;
    return h;
  };
  for (const auto& h :
       {house(0, 1, 0, 0, 1), house(7, 2, 50, 1, 1), house(7, 3, 0, 0, 1), house(7, 4, 51, 1, 0)}) {
    ASSERT_TRUE(dao.insertTable(WDRHouseDao::kTable, h));
  }
  EXPECT_EQ(dao.searchHousesWithNoLogin()->size(), 1u);
  EXPECT_EQ(dao.searchHousesWithLoginedMemberId(7)->size(), 2u);
  EXPECT_EQ(dao.selectHouseByExistedHouseId(50, 7)->front().channelId, 2);
  EXPECT_FALSE(dao.selectHouseByExistedHouseId(51, 7));  // no longer valid
  EXPECT_EQ(dao.selectHouseByExistedChannelIdAndMemberId(3, 7)->size(), 1u);
  EXPECT_FALSE(dao.selectHouseByExistedChannelIdAndMemberId(3, 8));
  EXPECT_EQ(dao.selectHouseByExistedChannelId(1)->size(), 1u);
  platform::LogCapture log;
  EXPECT_EQ(dao.getSyncFalseWithMemberId(7)->front().channelId, 3);
  EXPECT_TRUE(log.contains("houses count: 1"));
}

}  // namespace
}  // namespace wandora
