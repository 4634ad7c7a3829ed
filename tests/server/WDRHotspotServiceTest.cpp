#include <gtest/gtest.h>

#include <tuple>

#include "server/CannedServer.h"
#include "server/WDRHotspotService.h"
#include "store/dao/WDRChannelDao.h"
#include "store/dao/WDRHotspotDao.h"
#include "store/dao/WDRImgDao.h"
#include "store/dao/WDRUpdateConnectDao.h"

namespace wandora {
namespace {

constexpr const char* kList = "hotspot!getHotspotList.action";
constexpr const char* kDetail = "hotspot!getHotspotById.action";
constexpr const char* kNearby = "hotspot_search!searchHotspotsByLatnAndTypes.action";

constexpr const char* kListAnswer = R"({"hotspots":[
  {"id":1002,"name":"断桥残雪","typeId":1,"smaImg":"img/1002_s.jpg","latitude":30.2596,"longitude":120.1532,
   "latitudeOffset":30.257,"longitudeOffset":120.158,"currentScore":4,"evaCount":20,"totScore":80,
   "titleTag":"人文古迹","isRecome":1,"level":5,"refPrice":"免费","fax":null},
  {"id":1022,"name":"楼外楼","typeId":3,"latitude":30.2546,"longitude":120.1455}],
  "updateDate":"2026-12-01 08:00:00"})";

constexpr const char* kDetailAnswer = R"({"hotspotApi":{"id":1002,"name":"断桥残雪","typeId":1,"cityId":261,
  "imgCount":2,"channelId":51002,"channelOrderId":2,"channelPId":1001,"channelType":5,"smaImg":null,
  "address":"北山街","phone":"057187969691","description":"<p>@{tel:057187969691}</p>",
  "latitude":30.2596,"longitude":120.1532,"latitudeOffset":30.257,"longitudeOffset":120.158,"level":5},
  "imgs":[{"id":110020,"bigImg":"b0.jpg","midImg":"m0.jpg","smaImg":"s0.jpg","title":"一"},
          {"id":110021,"bigImg":"b1.jpg","midImg":"m1.jpg","smaImg":"s1.jpg","title":"二"}]})";

class WDRHotspotServiceTest : public testing::CannedServerTest {
 protected:
  std::optional<WDRUpdateConnect> listRecord() {
    WDRUpdateConnect key;
    key.objId = 261;
    key.connectUrl = server_.url("/api/") + kList;
    return WDRUpdateConnectDao().getObject(key);
  }
};

TEST_F(WDRHotspotServiceTest, CityListIsStoredListOnlyAndRefreshedIncrementally) {
  // Installed from a city package: details and the download mark.
  WDRHotspot packaged;
  packaged.hotspotId = 1002;
  packaged.hotspotName = "断桥";
  packaged.isDownload = 1;
  packaged.description = "from the package";
  packaged.phone = "0571";
  packaged.imgCount = 3;
  packaged.channelId = 51002;
  packaged.playTime = "90";
  packaged.playNote = "一小时";
  packaged.totScore = 1;
  WDRHotspotDao().insertHotspot(packaged);
  // Stored from an earlier list, without details.
  WDRHotspot listed;
  listed.hotspotId = 1022;
  listed.hotspotName = "旧名";
  listed.description = "stale";
  listed.imgCount = 4;
  WDRHotspotDao().insertHotspot(listed);
  answer(kList, kListAnswer);

  auto list = WDRHotspotService::getHotspotsByCity(261);
  EXPECT_EQ(param(kList, "hotspot.city.id"), "261");
  EXPECT_EQ(param(kList, "updateDate"), std::nullopt);
  ASSERT_EQ(list.size(), 2u);
  // The downloaded hotspot takes the list's columns and keeps its details and
  // mark, so it still opens offline.
  auto stored = *WDRHotspotDao().getHotspotById(1002);
  EXPECT_EQ(stored.isDownload, 1);
  EXPECT_EQ(stored.description, "from the package");
  EXPECT_EQ(stored.phone, "0571");
  EXPECT_EQ(stored.imgCount, 3);
  EXPECT_EQ(stored.channelId, 51002);
  EXPECT_EQ(stored.playTime, "90");
  EXPECT_EQ(stored.playNote, "一小时");
  EXPECT_EQ(stored.hotspotName, "断桥残雪");
  EXPECT_EQ(stored.cityId, 261);
  EXPECT_EQ(stored.tag, "人文古迹");
  EXPECT_EQ(stored.isRecommend, 1);
  EXPECT_EQ(stored.totScore, 80);
  EXPECT_EQ(stored.smaImg, "img/1002_s.jpg");
  EXPECT_EQ(stored.refPrice, "免费");
  EXPECT_DOUBLE_EQ(stored.latiudeOffset, 30.257);
  // One stored without details is the list's row alone.
  auto replaced = *WDRHotspotDao().getHotspotById(1022);
  EXPECT_EQ(replaced.isDownload, 0);
  EXPECT_EQ(replaced.hotspotName, "楼外楼");
  EXPECT_FALSE(replaced.description.has_value());
  EXPECT_EQ(replaced.imgCount, 0);
  EXPECT_DOUBLE_EQ(replaced.latitude, 30.2546);
  EXPECT_EQ(listRecord()->updateDate, "2026-12-01 08:00:00");

  WDRHotspotService::getHotspotsByCity(261);
  EXPECT_EQ(param(kList, "updateDate"), "2026-12-01 08:00:00");

  // A null list or a broken answer keeps rows and date.
  for (const auto& [body, status] : testing::badAnswers()) {
    answer(kList, body, status);
    EXPECT_EQ(WDRHotspotService::getHotspotsByCity(261).size(), 2u);
  }
  answer(kList, R"({"hotspots":null,"updateDate":"2027-01-01 00:00:00"})");
  WDRHotspotService::getHotspotsByCity(261);
  EXPECT_EQ(listRecord()->updateDate, "2026-12-01 08:00:00");
}

// List entries are read by guessing each member from the order of the entry
// before; entries in another order, with unknown or null members, must still
// land every value in its own field.
TEST(WDRHotspotListReading, MembersInAnyOrderReachTheirFields) {
  const std::optional<std::string> answer = R"({"hotspots":[
    {"id":1,"name":"孤山","typeId":2,"extra":5,"titleTag":"t1","level":3},
    {"titleTag":"t2","level":4,"extra":null,"name":"B","id":2},
    {"id":3,"name":null,"typeId":7,"unknown":{"name":"inner"},"titleTag":"t3"}],"updateDate":"d"})";
  auto result = WDRHotspotService::readHotspotList(answer, 261);
  ASSERT_TRUE(result.answered);
  ASSERT_EQ(result.hotspots.size(), 3u);
  const auto& a = result.hotspots[0];
  const auto& b = result.hotspots[1];
  const auto& c = result.hotspots[2];
  EXPECT_EQ(std::tie(a.hotspotId, a.hotspotTypeId, a.level), std::make_tuple(1, 2, 3));
  EXPECT_EQ(a.hotspotName, "孤山");
  EXPECT_EQ(a.tag, "t1");
  EXPECT_EQ(std::tie(b.hotspotId, b.hotspotTypeId, b.level), std::make_tuple(2, 0, 4));
  EXPECT_EQ(b.hotspotName, "B");
  EXPECT_EQ(b.tag, "t2");
  EXPECT_EQ(std::tie(c.hotspotId, c.hotspotTypeId, c.level), std::make_tuple(3, 7, 0));
  EXPECT_FALSE(c.hotspotName.has_value());
  EXPECT_EQ(c.tag, "t3");
  EXPECT_EQ(result.updateDate, "d");
}

// Member values are read straight off the parsed answer when they have their
// usual form; every form must still come out as the shared reading rules read
// it: numbers from text, integers narrowed, null and containers absent.
TEST(WDRHotspotListReading, ValuesOfEveryFormFollowTheReadingRules) {
  struct Case {
    const char* json;
    std::int32_t integer;             // read into "level"
    double real;                      // read into "latitude"
    std::optional<std::string> text;  // read into "name"
  };
  const Case cases[] = {
      {"42", 42, 42.0, "42"},
      {"-7", -7, -7.0, "-7"},
      {"0", 0, 0.0, "0"},
      {"4294967297", 1, 4294967297.0, "4294967297"},
      {"-2147483649", 2147483647, -2147483649.0, "-2147483649"},
      {"9223372036854775807", -1, 9223372036854775807.0, "9223372036854775807"},
      {"18446744073709551615", -1, 18446744073709551615.0, "18446744073709551615"},
      {"3.9", 3, 3.9, "3.9"},
      {"-2.7", -2, -2.7, "-2.7"},
      {"1e30", -1, 1e30, "1e+30"},
      {"-1e30", 0, -1e30, "-1e+30"},
      {"\"12\"", 12, 12.0, "12"},
      {"\" 12abc\"", 12, 12.0, " 12abc"},
      {"\"3.9\"", 3, 3.9, "3.9"},
      {"\"-2.5e1\"", -25, -25.0, "-2.5e1"},
      {"\"abc\"", 0, 0.0, "abc"},
      {"\"\"", 0, 0.0, ""},
      {"\"西湖 lake\"", 0, 0.0, "西湖 lake"},
      {"true", 1, 1.0, "1"},
      {"false", 0, 0.0, "0"},
      {"null", 0, 0.0, std::nullopt},
      {"[]", 0, 0.0, std::nullopt},
      {"{\"level\":5}", 0, 0.0, std::nullopt},
  };
  std::string text = R"({"hotspots":[)";
  for (const auto& c : cases) {
    if (&c != cases) text += ',';
    text += R"({"id":1,"level":)" + std::string(c.json) + R"(,"latitude":)" + c.json + R"(,"name":)" +
            c.json + "}";
  }
  text += "]}";
  auto result = WDRHotspotService::readHotspotList(text, 261);
  ASSERT_EQ(result.hotspots.size(), std::size(cases));
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].json);
    const auto& h = result.hotspots[i];
    EXPECT_EQ(h.level, cases[i].integer);
    EXPECT_DOUBLE_EQ(h.latitude, cases[i].real);
    EXPECT_EQ(h.hotspotName, cases[i].text);
  }
}

TEST_F(WDRHotspotServiceTest, DetailsAreFetchedOnceThenServedFromTheStore) {
  answer(kList, kListAnswer);
  answer(kDetail, kDetailAnswer);
  WDRHotspotService::getHotspotsByCity(261);

  auto first = WDRHotspotService::getHotspotById(1002);
  ASSERT_TRUE(first);
  EXPECT_EQ(param(kDetail, "id"), "1002");
  EXPECT_EQ(first->isDownload, 1);
  EXPECT_EQ(first->phone, "057187969691");
  EXPECT_EQ(first->channelId, 51002);
  EXPECT_EQ(first->imgArray.size(), 2u);
  EXPECT_EQ(first->tag, "人文古迹");  // list data kept in the completed row

  auto again = WDRHotspotService::getHotspotById(1002);
  EXPECT_EQ(hits(kDetail), 1);
  ASSERT_TRUE(again);
  EXPECT_EQ(again->address, "北山街");
  ASSERT_EQ(again->imgArray.size(), 2u);
  EXPECT_EQ(again->imgArray[0].type, WDRImg::kTypeHotspot);
}

TEST_F(WDRHotspotServiceTest, NewHotspotTakesTheFirstPictureAsThumbnailAndBecomesAChannel) {
  answer(kDetail, kDetailAnswer);
  auto hotspot = WDRHotspotService::getChanenlHotspotById(1002);
  ASSERT_TRUE(hotspot);
  EXPECT_EQ(hotspot->smaImg, "s0.jpg");
  EXPECT_EQ(WDRHotspotDao().getHotspotById(1002)->isDownload, 1);
  auto channels = WDRChannelDao().selectExisitedChannelWithChannelId(51002, 1, 1);
  ASSERT_TRUE(channels);
  EXPECT_EQ(channels->front().objId, 1002);
  EXPECT_EQ(channels->front().parentId, 1001);
  EXPECT_EQ(channels->front().name, "断桥残雪");
}

TEST_F(WDRHotspotServiceTest, FailedOrOfflineDetailLeavesTheStoreAsItWas) {
  WDRHotspot listOnly;
  listOnly.hotspotId = 1002;
  listOnly.hotspotName = "断桥残雪";
  WDRHotspotDao().insertHotspot(listOnly);
  answer(kDetail, R"({"hotspotApi":null,"imgs":[]})");
  EXPECT_EQ(WDRHotspotService::getHotspotById(1002)->isDownload, 0);
  EXPECT_FALSE(WDRHotspotService::getHotspotById(4242));

  answer(kDetail, kDetailAnswer);
  context_.reachability().setReachable(false);
  EXPECT_EQ(WDRHotspotService::getHotspotById(1002)->isDownload, 0);
  EXPECT_EQ(hits(kDetail), 2);  // none while offline
  EXPECT_TRUE(WDRImgDao().selectImgsByObjId(1002, WDRImg::kTypeHotspot).empty());
}

TEST_F(WDRHotspotServiceTest, NearbySearchDropsItemsWithoutAPositionAndStoresNothing) {
  answer(kNearby, R"({"list":[{"id":1,"name":"a","latitude":30.1,"longitude":120.1,"cityId":261},
                              {"id":2,"name":"b","latitude":0,"longitude":120.1},
                              {"id":3,"name":"c","latitude":30.2,"longitude":0}]})");
  auto found = WDRHotspotService::GetFaceHotspotWithlat(30.25f, 120.5f, "1,3", 10);
  ASSERT_TRUE(found);
  ASSERT_EQ(found->size(), 1u);
  EXPECT_EQ(found->front().cityId, 261);
  EXPECT_EQ(param(kNearby, "lat"), "30.250000");
  EXPECT_EQ(param(kNearby, "lon"), "120.500000");
  EXPECT_EQ(param(kNearby, "hotTypes"), "1,3");
  EXPECT_EQ(param(kNearby, "count"), "10");
  EXPECT_FALSE(WDRHotspotDao().getHotspotById(1));
  answer(kNearby, "", 200);
  EXPECT_FALSE(WDRHotspotService::GetFaceHotspotWithlat(30.25f, 120.5f, "1", 10));
}

}  // namespace
}  // namespace wandora
