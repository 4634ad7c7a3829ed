#include <gtest/gtest.h>

#include "platform/Log.h"
#include "server/CannedServer.h"
#include "server/WDRAppCache.h"
#include "server/WDRChannelService.h"
#include "store/dao/WDRChannelDao.h"
#include "store/dao/WDRUpdateConnectDao.h"

namespace wandora {
namespace {

constexpr const char* kAll = "channel!allChannel.action";

constexpr const char* kTree = R"({"allTags":"公园, 小吃","root":{"list":[
  {"id":12,"parentId":0,"cityId":261,"channelName":"景点","channelType":1,"showType":3,"orderId":1,"valid":1,"isPub":1},
  {"id":1001,"parentId":12,"cityId":261,"channelName":"西湖景区","orderId":null,"cityName":null,"valid":1,"isPub":1},
  null,
  {"id":51002,"parentId":1001,"cityId":261,"objId":1002,"channelName":"断桥残雪","channelType":5,"abstruct":"石桥",
   "titleTag":"人文古迹","latitude":30.2596,"longitude":120.1532,"valid":1,"isPub":1}],
  "sycDate":"2026-12-01 08:00:00"}})";

class WDRChannelServiceTest : public testing::CannedServerTest {
 protected:
  std::optional<WDRUpdateConnect> record() {
    WDRUpdateConnect key;
    key.objId = 261;
    key.connectUrl = server_.url("/api/") + kAll + "?cityId=261&parentId=0";
    return WDRUpdateConnectDao().getObject(key);
  }
};

TEST_F(WDRChannelServiceTest, TreeIsStoredWithTagsAndItsSyncDateSentBack) {
  answer(kAll, kTree);
  WDRChannelService::requestChannelList(261, 0);
  EXPECT_EQ(param(kAll, "sycDate"), std::nullopt);
  WDRChannelDao dao;
  auto top = dao.searchChannelsByParentId(0, 1, 261, 1);
  ASSERT_EQ(top.size(), 1u);
  auto leaf = dao.searchChannelsByParentId(1001, 1, 261, 1);
  ASSERT_EQ(leaf.size(), 1u);
  EXPECT_EQ(leaf[0].intro, "石桥");
  EXPECT_EQ(leaf[0].tag, "人文古迹");
  EXPECT_EQ(leaf[0].objId, 1002);
  auto middle = dao.searchChannelsByParentId(12, 1, 261, 1);
  ASSERT_EQ(middle.size(), 1u);
  EXPECT_EQ(middle[0].orderId, 0);
  EXPECT_EQ(middle[0].cityName, std::nullopt);
  EXPECT_EQ(WDRAppCache::getCacheValueAs<std::string>(WDRChannelService::kCacheKeyTags), "公园, 小吃");
  EXPECT_EQ(record()->updateDate, "2026-12-01 08:00:00");

  WDRChannelService::requestChannelList(261, 0);
  EXPECT_EQ(param(kAll, "sycDate"), "2026-12-01 08:00:00");
}

TEST_F(WDRChannelServiceTest, AnswerWithoutSyncDateStoresAnEmptyOneThatIsNotSent) {
  std::string tree = kTree;
  const std::string cut = ",\n  \"sycDate\":\"2026-12-01 08:00:00\"";
  tree.replace(tree.find(cut), cut.size(), "");
  answer(kAll, tree);
  WDRChannelService::requestChannelList(261, 0);
  ASSERT_TRUE(record());
  EXPECT_EQ(record()->updateDate, "");
  WDRChannelService::requestChannelList(261, 0);
  EXPECT_EQ(param(kAll, "sycDate"), std::nullopt);
}

TEST_F(WDRChannelServiceTest, FailedRefreshLeavesTreeAndDateAlone) {
  answer(kAll, kTree);
  WDRChannelService::requestChannelList(261, 0);
  platform::LogCapture log;
  for (const auto& [body, status] : testing::badAnswers()) {
    answer(kAll, body, status);
    WDRChannelService::requestChannelList(261, 0);
  }
  answer(kAll, R"({"allTags":"x","root":{"list":null,"sycDate":"2027-01-01 00:00:00"}})");
  WDRChannelService::requestChannelList(261, 0);
  EXPECT_TRUE(log.contains("warning:requestChannnelList未取得远程数据"));
  EXPECT_TRUE(log.contains("warning:requestChannelList转换json字符串失败"));
  EXPECT_EQ(record()->updateDate, "2026-12-01 08:00:00");
  EXPECT_EQ(WDRChannelDao().searchChannelsByParentId(1001, 1, 261, 1).size(), 1u);
}

TEST_F(WDRChannelServiceTest, OrderedListsKeepTheServerOrderAndAreNotStored) {
  answer("channel!searchByMoods.action",
         R"({"root":{"list":[{"id":3,"channelName":"c"},{"id":1,"channelName":"a"}]}})");
  answer("channel!searchChannel.action", R"({"root":{"list":null}})");
  answer("channel!searchAllRecommend.action", "<html>500</html>", 500);
  auto moods = WDRChannelService::requestChannelListByMoodsWithParentId(12);
  ASSERT_EQ(moods.size(), 2u);
  EXPECT_EQ(moods[0].channelId, 3);
  EXPECT_EQ(param("channel!searchByMoods.action", "parentId"), "12");
  EXPECT_TRUE(WDRChannelDao().searchChannelsByParentId(0, 0, 0, 0).empty());
  EXPECT_TRUE(WDRChannelService::requestChannelListByCityId(261, "西湖 & 茶").empty());
  EXPECT_EQ(param("channel!searchChannel.action", "keyword"), "西湖 & 茶");
  EXPECT_TRUE(WDRChannelService::requestCommentChannelListByCityId(261).empty());
}

}  // namespace
}  // namespace wandora
