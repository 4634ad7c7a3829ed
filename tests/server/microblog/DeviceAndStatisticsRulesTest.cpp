#include <gtest/gtest.h>

#include <ctime>
#include <set>

#include "server/WDRClientVersionService.h"
#include "server/WDRColContentService.h"
#include "server/WDRColLoginService.h"
#include "server/WDRHelpStrAPI.h"
#include "server/WDRNewsService.h"
#include "server/WDRTrendsService.h"

namespace wandora {
namespace {

std::chrono::system_clock::time_point localTime(int year, int month, int day, int hour, int minute,
                                                int second) {
  std::tm tm{};
  tm.tm_year = year - 1900;
  tm.tm_mon = month - 1;
  tm.tm_mday = day;
  tm.tm_hour = hour;
  tm.tm_min = minute;
  tm.tm_sec = second;
  tm.tm_isdst = -1;
  return std::chrono::system_clock::from_time_t(std::mktime(&tm));
}

TEST(DeviceAndStatisticsRulesTest, VersionCompareRemovesDotsAndKeepsItsQuirk) {
  struct Case {
    const char* server;
    const char* running;
    bool newer;
  };
  const Case cases[] = {
      {"1.3.0", "1.2.9", true},                             // 130 against 129
      {"1.3", "1.2.9", false},                              // 13 against 129: the kept quirk
      {"1.3", "1.2.1", false},                              // 13 against 121
      {"1.2.10", "1.2.9", true},                            // 1210 against 129
      {"1.3", "1.3", false},     {"(null)", "1.3", false},  // no version from the server
  };
  for (const auto& c : cases) {
    EXPECT_EQ(WDRClientVersionService::isNewerVersion(c.server, c.running), c.newer)
        << c.server << " vs " << c.running;
  }
  EXPECT_EQ(WDRClientVersionService::versionNumber("1.3.0"), 130);
  EXPECT_EQ(WDRClientVersionService::versionNumber("1.3"), 13);
  EXPECT_EQ(WDRClientVersionService::versionNumber("abc"), 0);
}

TEST(DeviceAndStatisticsRulesTest, LaunchTokenIsTimeAndSevenDigits) {
  auto when = localTime(2012, 5, 1, 8, 30, 5);
  EXPECT_EQ(WDRColLoginService::makeLaunchToken(when, 0), "201205010830051000000");
  EXPECT_EQ(WDRColLoginService::makeLaunchToken(when, 123), "201205010830051000123");
  EXPECT_EQ(WDRColLoginService::makeLaunchToken(when, 8999998), "201205010830059999998");
  EXPECT_EQ(WDRColLoginService::makeLaunchToken(when, 8999999), "201205010830051000000");
  for (int i = 0; i < 200; ++i) {
    auto token = WDRColLoginService::makeLaunchToken(when);
    ASSERT_EQ(token.size(), 21u);
    EXPECT_EQ(token.substr(0, 14), "20120501083005");
    auto number = std::stol(token.substr(14));
    EXPECT_GE(number, 1000000);
    EXPECT_LE(number, 9999998);
  }
}

TEST(DeviceAndStatisticsRulesTest, LaunchUploadParameters) {
  WDRColLogin record;
  record.imsi = "dev-1";
  record.version = "1.3";
  record.tokenId = "201205010830051000123";
  record.market = 7;
  EXPECT_EQ(WDRColLoginService::putParams(record).text(),
            "info.imsi=dev-1&info.latitude=%28null%29&info.longitude=%28null%29&info.ver=1.3&info.type=2"
            "&info.tokenId=201205010830051000123&info.market=7");
  record.memberId = 42;
  record.latitude = "30.250000";
  auto text = WDRColLoginService::putParams(record).text();
  EXPECT_NE(text.find("info.latitude=30.250000&"), std::string::npos);
  EXPECT_EQ(text.substr(text.size() - 17), "&info.memberId=42");
}

TEST(DeviceAndStatisticsRulesTest, ContentViewListText) {
  EXPECT_EQ(WDRColContentService::jsonList({}), "[]");
  WDRColContent commentary;
  commentary.contentId = 4;
  commentary.loginId = "201205010830051000123";
  commentary.objId = 77;
  commentary.type = 2;
  commentary.count = 1;
  char audio[32];
  std::snprintf(audio, sizeof audio, "%f", 12.5);
  commentary.audioTime = audio;
  WDRColContent view = commentary;
  view.contentId = 5;
  view.type = 3;
  view.audioTime.reset();
  EXPECT_EQ(WDRColContentService::jsonList({commentary, view}),
            "[{\"id\":4,\"tokenId\":\"201205010830051000123\",\"objId\":77,\"type\":2,\"count\":1,"
            "\"audio_time\":\"12.500000\",\"mobileType\":2},"
            "{\"id\":5,\"tokenId\":\"201205010830051000123\",\"objId\":77,\"type\":3,\"count\":1,"
            "\"audio_time\":\"(null)\",\"mobileType\":2}]");
}

TEST(DeviceAndStatisticsRulesTest, NewsTimesAndAnswers) {
  EXPECT_EQ(WDRNewsService::newsTime("2012-03-05T14:30:00.0"), "2012-03-05 14:30");
  EXPECT_EQ(WDRNewsService::newsTime("2012-03-05"), "2012-03-05");  // shorter than the cut
  EXPECT_EQ(WDRNewsService::newsTime(""), "");

  EXPECT_FALSE(WDRNewsService::parseAnswer(R"({"listMessage":null,"returnDate":"x"})").has_value());
  EXPECT_FALSE(WDRNewsService::parseAnswer(R"({"listMessage":[],"returnDate":"x"})").has_value());
  EXPECT_FALSE(WDRNewsService::parseAnswer("<html>500</html>").has_value());
  auto answer = WDRNewsService::parseAnswer(
      R"({"listMessage":[{"title":"t","content":null,"createDate":"2012-03-05T14:30:00.0"}]})");
  ASSERT_TRUE(answer.has_value());
  EXPECT_EQ(answer->returnDate, "");
  ASSERT_EQ(answer->messages.size(), 1u);
  EXPECT_EQ(answer->messages[0].n_title, "t");
  EXPECT_FALSE(answer->messages[0].n_content.has_value());
  EXPECT_EQ(answer->messages[0].n_time, "2012-03-05 14:30");
}

TEST(DeviceAndStatisticsRulesTest, TipsForAnyInteger) {
  EXPECT_EQ(WDRHelpStrAPI::tipFor(0), "［使用秘笈］绑定您的微博，城市攻略随时分享！");
  EXPECT_EQ(WDRHelpStrAPI::tipFor(-7), WDRHelpStrAPI::tipFor(1));
  EXPECT_EQ(WDRHelpStrAPI::tipFor(11),
            "［使用秘笈］省电？省流量？省存储空间？漫途客中设置一下你就可以做到！");
  EXPECT_FALSE(WDRHelpStrAPI::tipFor(INT64_MIN).empty());
  std::set<std::string> all;
  for (int i = 0; i < WDRHelpStrAPI::kTipCount; ++i)
    all.insert(WDRHelpStrAPI::tipFor(i));
  for (int i = 0; i < 50; ++i)
    EXPECT_TRUE(all.count(WDRHelpStrAPI::randomString()));
}

TEST(DeviceAndStatisticsRulesTest, TrendPageSkipsNullFieldsOneByOne) {
  auto page = WDRTrendsService::parsePage(R"({"root":{"totalPage":3,"list":[
      {"sid":"1","createdAt":"2012-05-01 08:30:00","fromType":3,"memberName":null,"memberPhone":"13800138000",
       "text":null,"original_pic":"weibo_status/img/1.png"},
      {"sid":null,"createdAt":null,"fromType":3,"memberName":null,"memberPhone":null},
      {"sid":"3","createdAt":"2012","fromType":1,"sname":"湖畔","bmiddle_pic":null},
      {"sid":"4","fromType":3,"memberName":"阿明","memberPhone":"1380"},
      null, 5]}})");
  ASSERT_TRUE(page.hasRoot);
  EXPECT_EQ(page.totalPage, 3);
  ASSERT_EQ(page.list.size(), 4u);
  EXPECT_EQ(page.list[0].displayDate(), "12-05-01 08:30");
  EXPECT_EQ(page.list[0].displayName(), "1380013****");
  EXPECT_FALSE(page.list[0].text.has_value());
  EXPECT_EQ(page.list[0].originalPic, "weibo_status/img/1.png");
  EXPECT_EQ(page.list[1].displayName(), "匿名");
  EXPECT_EQ(page.list[1].displayDate(), "");
  EXPECT_EQ(page.list[2].displayName(), "湖畔");
  EXPECT_EQ(page.list[2].displayDate(), "12 ");  // cuts clamped to a short text
  EXPECT_FALSE(page.list[2].bmiddlePic.has_value());
  EXPECT_EQ(page.list[3].displayName(), "阿明");

  EXPECT_FALSE(WDRTrendsService::parsePage(R"({"list":[]})").hasRoot);
  EXPECT_FALSE(WDRTrendsService::parsePage("garbage").hasRoot);
  auto noTotal = WDRTrendsService::parsePage(R"({"root":{"list":null,"totalPage":null}})");
  EXPECT_TRUE(noTotal.hasRoot);
  EXPECT_TRUE(noTotal.list.empty());
  EXPECT_FALSE(noTotal.totalPage.has_value());
}

}  // namespace
}  // namespace wandora
