#include <gtest/gtest.h>

#include "../../platform/QrTestImages.h"
#include "CannedServer.h"
#include "core/WDRSysConfig.h"
#include "platform/QrDecoder.h"
#include "platform/testing/TestContext.h"
#include "server/WDRActivityService.h"
#include "server/WDRAppCache.h"
#include "store/dao/WDRActivityDao.h"

namespace wandora {
namespace {

constexpr const char* kByCode = "signin!signByCode.action";
constexpr const char* kSite = "http://guide.example/";

class ActivityServiceTest : public ::testing::Test {
 protected:
  ActivityServiceTest() {
    context_.context().configOverrides["Web API"] = server_.base();
    context_.context().configOverrides["Web site"] = kSite;
    EXPECT_TRUE(WDRSysConfig::initDataBase());
  }
  platform::testing::TestContext context_;
  testing::CannedServer server_;
};

TEST_F(ActivityServiceTest, ActivitiesAreStoredAndServedFromTheStore) {
  server_.answer("signin!allActivity.action",
                 R"({"activityList":[{"id":2611,"cityId":261,"title":"杭州寻访打卡","prizeRemark":"徽章",)"
                 R"("startTime":"2026-11-01 00:00:00","getPrizeCount":3},null,{}]})");
  auto activities = WDRActivityService::requestActivitiesByCityId(261);
  ASSERT_EQ(activities.size(), 1u);
  EXPECT_EQ(activities[0].name, "杭州寻访打卡");
  EXPECT_EQ(activities[0].prizeName, "徽章");
  EXPECT_EQ(activities[0].count, 3);
  EXPECT_EQ(server_.last("signin!allActivity.action")->body, "cityId=261");

  // A changed activity replaces its row; no answer or an empty list keeps the store.
  server_.answer("signin!allActivity.action",
                 R"({"activityList":[{"id":2611,"cityId":261,"title":"新名字"}]})");
  ASSERT_EQ(WDRActivityService::requestActivitiesByCityId(261).size(), 1u);
  for (const char* answer : {"", R"({"activityList":null})", R"({"activityList":[]})"}) {
    server_.answer("signin!allActivity.action", answer);
    auto stored = WDRActivityService::requestActivitiesByCityId(261);
    ASSERT_EQ(stored.size(), 1u) << answer;
    EXPECT_EQ(stored[0].name, "新名字");
  }
  EXPECT_TRUE(WDRActivityService::requestActivitiesByCityId(101).empty());
}

TEST_F(ActivityServiceTest, SpotListsAndPrizeNumber) {
  server_.answer("signin!viewHotspot.action",
                 R"({"hotspotList":[{"id":1001,"name":"西湖","latitude":30.245,"longitude":null,)"
                 R"("smaImg":"img/a.jpg","isSigned":1},{"id":1002,"name":"断桥"}]})");
  auto spots = WDRActivityService::requestHotspotsByActivityId(2611, 7);
  ASSERT_EQ(spots.size(), 2u);
  EXPECT_EQ(spots[0].hotspotId, 1001);
  EXPECT_DOUBLE_EQ(spots[0].latitude, 30.245);
  EXPECT_DOUBLE_EQ(spots[0].longitude, 0.0);
  EXPECT_EQ(spots[0].smaImg, "img/a.jpg");
  EXPECT_EQ(spots[0].isSigned, 1);
  EXPECT_EQ(spots[1].isSigned, 0);
  EXPECT_EQ(server_.last("signin!viewHotspot.action")->body, "memberId=7&activityId=2611");

  server_.answer("signin!unSignedHotspots.action",
                 R"({"unSingHots":[{"hotId":1003,"hotName":"雷峰塔","hotIntro":"塔","hotLongitude":120.1487,)"
                 R"("hotLatitude":30.2316,"hotThumbImg":"img/c.jpg"}]})");
  auto open = WDRActivityService::requestHotspotsByMemberId(7, 261);
  ASSERT_EQ(open.size(), 1u);
  EXPECT_EQ(open[0].hotspotName, "雷峰塔");
  EXPECT_DOUBLE_EQ(open[0].longitude, 120.1487);
  EXPECT_EQ(open[0].smaImg, "img/c.jpg");

  for (const char* answer : {"", R"({"hotspotList":null,"unSingHots":[]})"}) {
    server_.answer("signin!viewHotspot.action", answer);
    server_.answer("signin!unSignedHotspots.action", answer);
    EXPECT_TRUE(WDRActivityService::requestHotspotsByActivityId(2611, 7).empty());
    EXPECT_TRUE(WDRActivityService::requestHotspotsByMemberId(7, 261).empty());
  }

  server_.answer("signin!prizeNumber.action", R"({"prizeCode":"WDR-1"})");
  EXPECT_EQ(WDRActivityService::getPrizeNumberByActivityid(2611, 7), "WDR-1");
  server_.answer("signin!prizeNumber.action", "");
  EXPECT_FALSE(WDRActivityService::getPrizeNumberByActivityid(2611, 7));
}

TEST_F(ActivityServiceTest, QrTextIsCheckedBeforeAnyRequest) {
  const std::string prefix = std::string(kSite) + "download.html?id=";
  const std::optional<std::string> member = "7";
  struct Case {
    std::optional<std::string> text;
    std::optional<std::string> member;
    const char* message;
  };
  const Case refused[] = {
      {std::nullopt, member, "签到失败"},
      {"http://guide.example/download.html", member, "二维码无效"},          // no "="
      {prefix + "1001=2", member, "二维码无效"},                             // two "="
      {"http://other.example/download.html?id=1001", member, "二维码无效"},  // other page
      {"x" + prefix + "1001", member, "二维码无效"},                         // text before the page
      {prefix + "10 01", member, "二维码无效"},                              // not digits
      {prefix + "1001&memberId=9", member, "二维码无效"},                    // smuggled parameter
      {prefix, member, "二维码无效"},                                        // no identifier
      {prefix + "1001", std::nullopt, "尚未登录会员帐号"},
      {prefix + "1001", std::string(), "尚未登录会员帐号"},
  };
  for (const auto& c : refused) {
    EXPECT_EQ(WDRActivityService::signByCode(c.text, c.member), c.message) << c.text.value_or("(none)");
  }
  EXPECT_EQ(server_.count(kByCode), 0u);

  server_.answer(kByCode, R"({"msg":"签到成功：西湖"})");
  EXPECT_EQ(WDRActivityService::signByCode(prefix + "1001", member), "签到成功：西湖");
  EXPECT_EQ(server_.last(kByCode)->body, "hotspotId=1001&memberId=7");
  server_.answer(kByCode, R"({"msg":null})");
  EXPECT_EQ(WDRActivityService::signByCode(prefix + "1001", member), "签到失败");
  server_.answer(kByCode, "", 500);
  EXPECT_EQ(WDRActivityService::signByCode(prefix + "1001", member), "网络连接错误,签到失败");

  // A configured download page wins over the "Web site" default.
  context_.context().configOverrides["Download page"] = "http://qr.example/d.html";
  EXPECT_EQ(WDRActivityService::signByCode(prefix + "1001", member), "二维码无效");
}

TEST_F(ActivityServiceTest, ScannedCodeSignsInTheSessionMember) {
  server_.answer(kByCode, R"({"msg":"签到成功：断桥残雪"})");
  auto frame = platform::testing::makeQrFrame(std::string(kSite) + "download.html?id=1002");
  auto text = platform::QrDecoder::firstText(
      platform::qrDecoder().decodeGrey(frame.pixels.data(), frame.width, frame.height));

  EXPECT_EQ(WDRActivityService::signByCode(text), "尚未登录会员帐号");
  WDRAppCache::setMemberFetcher([](std::int64_t) { return nullptr; });
  WDRAppCache::changeCurrentMember(42);
  EXPECT_EQ(WDRActivityService::signByCode(text), "签到成功：断桥残雪");
  EXPECT_EQ(server_.last(kByCode)->params["memberId"], "42");

  // A picture without a code gives an empty text: refused, nothing sent.
  auto blank = platform::testing::makeBlankFrame(100, 100);
  auto none = platform::QrDecoder::firstText(
      platform::qrDecoder().decodeGrey(blank.pixels.data(), blank.width, blank.height));
  EXPECT_EQ(WDRActivityService::signByCode(none), "二维码无效");
  EXPECT_EQ(server_.count(kByCode), 1u);
}

TEST_F(ActivityServiceTest, SignInByPositionNeedsAValidPosition) {
  server_.answer("signin!signByGPS.action", R"({"result":1,"msg":"签到成功：西湖"})");
  for (auto [longitude, latitude] : {std::pair{0.0, 0.0}, {181.5, 30.0}, {120.0, -91.2}}) {
    EXPECT_EQ(WDRActivityService::signInByPosition(longitude, latitude, 7), "定位失败，请重试。");
  }
  EXPECT_EQ(server_.count("signin!signByGPS.action"), 0u);
  // The whole-number part decides: 180.9 still counts as valid.
  EXPECT_TRUE(WDRActivityService::isValidPosition(180.9, 90.5));

  EXPECT_EQ(WDRActivityService::signInByPosition(120.142, 30.2451, 7), "签到成功：西湖");
  EXPECT_EQ(server_.last("signin!signByGPS.action")->body,
            "longitude=120.142000&latitude=30.245100&memberId=7");
  server_.answer("signin!signByGPS.action", "");
  EXPECT_EQ(WDRActivityService::signInByPosition(120.142, 30.2451, 7), "");
}

TEST(ActivityDistanceText, FollowsTheThresholds) {
  struct Case {
    double metres;
    const char* text;
  };
  for (auto [metres, text] : {Case{0, ""}, Case{-5, ""}, Case{12.345, "12.35m"}, Case{1000, "1000.00m"},
                              Case{1000.01, "1.00km"}, Case{100000, "100.00km"}, Case{100000.5, ">100km"}}) {
    EXPECT_EQ(WDRActivityService::distanceText(metres), text) << metres;
  }
}

}  // namespace
}  // namespace wandora
