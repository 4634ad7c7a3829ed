#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "CannedServer.h"
#include "core/WDRSysConfig.h"
#include "platform/testing/TestContext.h"
#include "server/WDRHouseContentService.h"
#include "store/dao/WDRChannelDao.h"
#include "store/dao/WDRHouseDao.h"
#include "store/dao/WDRUpdateConnectDao.h"

namespace wandora {
namespace {

constexpr const char* kSync = "fav_new!sycChannelFav.action";
constexpr const char* kAdd = "fav_content!addFavContent.action";

class FavouriteServiceTest : public ::testing::Test {
 protected:
  FavouriteServiceTest() {
    context_.context().configOverrides["Web API"] = server_.base();
    EXPECT_TRUE(WDRSysConfig::initDataBase());
  }

  static std::vector<WDRHouse> allHouses() {
    WDRHouseDao dao;
    return dao.selectTable<WDRHouse>(WDRHouseDao::kTable, "ORDER BY house_id");
  }
  static std::int32_t insertHouse(WDRHouse house) {
    WDRHouseDao dao;
    std::int32_t key = 0;
    EXPECT_TRUE(dao.insertTable(WDRHouseDao::kTable, house, &key));
    return key;
  }
  std::optional<std::string> storedDate(std::int32_t member) {
    WDRUpdateConnectDao dao;
    WDRUpdateConnect prototype;
    prototype.objId = member;
    prototype.connectUrl = server_.base() + kSync;
    auto row = dao.getObject(prototype);
    return row ? row->updateDate : std::nullopt;
  }

  platform::testing::TestContext context_;
  testing::CannedServer server_;
};

WDRHouse house(std::int32_t member, std::int32_t channel, std::int32_t favId, std::int32_t isSync) {
  WDRHouse h;
  h.memberId = member;
  h.channelId = channel;
  h.favId = favId;
  h.isSync = isSync;
  h.isValid = 1;
  h.objType = 110;
  return h;
}

TEST_F(FavouriteServiceTest, FirstSyncSendsNullDateAndAppliesTheAnswerOnce) {
  insertHouse(house(7, 51001, 0, 0));   // made on this device, not yet known to the server
  insertHouse(house(7, 51009, 12, 1));  // known to the server already
  insertHouse(house(8, 51002, 0, 0));   // another member's
  server_.answer(kSync,
                 R"({"root":{"fclist":[)"
                 R"({"id":30,"memberId":7,"objId":51001,"isValid":1},)"
                 R"({"id":31,"memberId":7,"objId":51003,"isValid":1},)"
                 R"({"id":12,"memberId":7,"objId":51009,"isValid":0},)"
                 R"({"id":32,"memberId":7,"objId":51004,"isValid":null}],)"
                 R"("list":[{"id":51003,"cityId":261,"parentId":5001,"objId":1003,"channelName":"雷峰塔",)"
                 R"("channelType":5,"valid":1,"isPub":1}],"sycDate":"2026-12-01 10:00:00"}})");

  ASSERT_TRUE(WDRHouseContentService::syncHouseContentList(7));
  auto request = server_.last(kSync);
  ASSERT_TRUE(request);
  EXPECT_EQ(request->params["memberId"], "7");
  EXPECT_EQ(request->params["sycDate"], "(null)");
  EXPECT_EQ(
      request->params["jsonStr"],
      R"j({"list":[{"contentId":0,"objId":51001,"objType":110,"isDel":1}],"update_date":"(null)","mid":7})j");

  auto rows = allHouses();
  ASSERT_EQ(rows.size(), 5u);
  // The unsent row is matched by channel and confirmed, not duplicated.
  EXPECT_EQ(rows[0].favId, 30);
  EXPECT_EQ(rows[0].isSync, 1);
  // Removed on the web site: the known row now holds the server's state.
  EXPECT_EQ(rows[1].favId, 12);
  EXPECT_EQ(rows[1].isValid, 0);
  // Another member's row is untouched.
  EXPECT_EQ(rows[2].memberId, 8);
  EXPECT_EQ(rows[2].isSync, 0);
  // New from the web site; a null isValid keeps it hidden.
  EXPECT_EQ(rows[3].favId, 31);
  EXPECT_EQ(rows[3].channelId, 51003);
  EXPECT_EQ(rows[3].isValid, 1);
  EXPECT_EQ(rows[4].favId, 32);
  EXPECT_EQ(rows[4].isValid, 0);

  WDRChannelDao channels;
  auto channel = channels.selectExisitedChannelWithChannelId(51003, 1, 1);
  ASSERT_TRUE(channel);
  EXPECT_EQ(channel->front().name, "雷峰塔");
  EXPECT_EQ(storedDate(7), "2026-12-01 10:00:00");

  // The next sync sends the stored date, and an empty list when all is sent.
  server_.answer(kSync, R"({"root":{"fclist":[],"list":null,"sycDate":"2026-12-02 08:00:00"}})");
  ASSERT_TRUE(WDRHouseContentService::syncHouseContentList(7));
  request = server_.last(kSync);
  EXPECT_EQ(request->params["sycDate"], "2026-12-01 10:00:00");
  EXPECT_EQ(request->params["jsonStr"], R"({"list":[],"update_date":"2026-12-01 10:00:00","mid":7})");
  EXPECT_EQ(storedDate(7), "2026-12-02 08:00:00");
  EXPECT_EQ(allHouses().size(), 5u);
}

TEST_F(FavouriteServiceTest, FailedSyncChangesNothingAndKeepsTheDate) {
  insertHouse(house(7, 51001, 0, 0));
  server_.answer(kSync, R"({"root":{"fclist":[],"list":[],"sycDate":"2026-12-01 10:00:00"}})");
  ASSERT_TRUE(WDRHouseContentService::syncHouseContentList(7));

  for (const char* answer : {"", "<html>error</html>", R"({"root":null})", "[1,2]"}) {
    server_.answer(kSync, answer, 500);
    EXPECT_FALSE(WDRHouseContentService::syncHouseContentList(7)) << answer;
  }
  EXPECT_EQ(storedDate(7), "2026-12-01 10:00:00");
  ASSERT_EQ(allHouses().size(), 1u);
  EXPECT_EQ(allHouses()[0].isSync, 0);

  // When the rows cannot be written, the date does not advance either and no
  // favourite of the answer is kept.
  WDRHouseDao raw;
  ASSERT_TRUE(raw.executeSQL("DROP TABLE SM_T_CHANNEL"));
  server_.answer(
      kSync,
      R"({"root":{"fclist":[{"id":40,"memberId":7,"objId":51005,"isValid":1}],)"
      R"("list":[{"id":51005,"channelName":"x","valid":1,"isPub":1}],"sycDate":"2026-12-09 00:00:00"}})");
  EXPECT_FALSE(WDRHouseContentService::syncHouseContentList(7));
  EXPECT_EQ(storedDate(7), "2026-12-01 10:00:00");
  EXPECT_EQ(allHouses().size(), 1u);
}

TEST_F(FavouriteServiceTest, NewFavouriteIsConfirmedInItsOwnRow) {
  server_.answer(kAdd, R"({"id":1,"fcid":555})");
  auto toggle = WDRHouseContentService::putInHouse(51001, 7);
  EXPECT_TRUE(toggle.isFavourite);
  EXPECT_STREQ(toggle.buttonImage, "hometabs_icon_e_4n_select.jpg");
  ASSERT_TRUE(toggle.added);
  EXPECT_GT(toggle.added->houseId, 0);
  ASSERT_TRUE(context_.settle());

  auto request = server_.last(kAdd);
  ASSERT_TRUE(request);
  EXPECT_EQ(request->body, "memberId=7&objId=51001&obj_type=110");
  auto rows = allHouses();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].houseId, toggle.added->houseId);
  EXPECT_EQ(rows[0].favId, 555);
  EXPECT_EQ(rows[0].isSync, 1);
  EXPECT_TRUE(WDRHouseContentService::isInHouse(51001, 7));

  // A second tap removes it locally, without a server call.
  auto second = WDRHouseContentService::putInHouse(51001, 7);
  EXPECT_FALSE(second.isFavourite);
  EXPECT_STREQ(second.buttonImage, "hometabs_icon_e_4n.png");
  ASSERT_TRUE(context_.settle());
  EXPECT_EQ(server_.count(kAdd), 1u);
  rows = allHouses();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].isValid, 0);
  EXPECT_EQ(rows[0].isSync, 1);
}

TEST_F(FavouriteServiceTest, RefusedOrLateAddLeavesTheRowAsItIs) {
  auto key = insertHouse(house(7, 51001, 0, 0));
  WDRHouse sent = house(7, 51001, 0, 0);
  sent.houseId = key;

  for (const char* answer : {R"({"id":null,"fcid":3})", "", "oops"}) {
    server_.answer(kAdd, answer);
    EXPECT_FALSE(WDRHouseContentService::addContentWithHouse(sent)) << answer;
    EXPECT_EQ(allHouses()[0].isSync, 0);
    EXPECT_EQ(allHouses()[0].favId, 0);
  }

  // Removed while the add was on its way: the confirmation keeps it removed.
  WDRHouseDao dao;
  auto row = allHouses()[0];
  row.isValid = 0;
  ASSERT_TRUE(dao.updateTable(WDRHouseDao::kTable, row));
  server_.answer(kAdd, R"({"id":1,"fcid":77})");
  EXPECT_TRUE(WDRHouseContentService::addContentWithHouse(sent));
  EXPECT_EQ(allHouses()[0].favId, 77);
  EXPECT_EQ(allHouses()[0].isValid, 0);
}

TEST_F(FavouriteServiceTest, ToggleOnlyTouchesTheCurrentMembersFavourites) {
  server_.answer(kAdd, R"({"id":1,"fcid":9})");
  insertHouse(house(9, 51001, 0, 0));  // another member's favourite of the channel

  // Logged in as member 7: member 9's row stays, 7 gets a row of its own.
  EXPECT_FALSE(WDRHouseContentService::isInHouse(51001, 7));
  EXPECT_TRUE(WDRHouseContentService::putInHouse(51001, 7).isFavourite);
  ASSERT_TRUE(context_.settle());

  // Nobody logged in: a local favourite under member 0, never sent.
  EXPECT_TRUE(WDRHouseContentService::putInHouse(51001, 0).isFavourite);
  ASSERT_TRUE(context_.settle());
  EXPECT_EQ(server_.count(kAdd), 1u);
  EXPECT_FALSE(WDRHouseContentService::putInHouse(51001, 0).isFavourite);

  auto rows = allHouses();
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].memberId, 9);
  EXPECT_EQ(rows[0].isValid, 1);
  EXPECT_EQ(rows[1].memberId, 7);
  EXPECT_EQ(rows[1].isValid, 1);
  EXPECT_EQ(rows[2].memberId, 0);
  EXPECT_EQ(rows[2].isValid, 0);
  EXPECT_EQ(rows[2].isSync, 0);
}

}  // namespace
}  // namespace wandora
