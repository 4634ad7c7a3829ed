// A traveller registers, logs in, keeps a favourite, sees it on the home
// screen, installs a second city from the downloads screen and switches to
// it: the real app headless against the reference guide server.
#include <gtest/gtest.h>

#include "integration/AppJourney.h"
#include "packages/CityDownload.h"
#include "server/WDRAppCache.h"
#include "server/WDRChannelService.h"
#include "server/WDRHouseContentService.h"
#include "server/WDRMemberSession.h"
#include "store/dao/WDRCityCellDao.h"
#include "store/dao/WDRCityDao.h"
#include "store/dao/WDRHouseDao.h"

namespace wandora {
namespace {

class MemberJourneyTest : public testing::AppJourney {};

TEST_F(MemberJourneyTest, RegisterLogInFavouriteThenInstallAndSwitchToASecondCity) {
  launch();
  step();
  while (driver.alert())
    driver.pressAlertButton(0);  // the newer-version reminder
  driver.tapText("杭州");
  step();
  ASSERT_TRUE(onScreen("WDRButtomViewController"));

  // Register: the new member is logged in at once.
  driver.tapTag(kFirstTabTag + kMemberTab);
  step();
  ASSERT_TRUE(onScreen("WDRMemberCenterController"));
  tapLabelled("我的收藏");
  driver.pressAlertButton("登录");
  step();
  driver.tapText("注册");
  step();
  fill("手机号码", "13655556666");
  fill("密码", "journey1");
  fill("确认密码", "journey1");
  driver.tapText("注册");
  alertSays();
  ASSERT_TRUE(WDRAppCache::getIsLogin());
  const auto registered = WDRMemberSession::memberId();
  EXPECT_NE(registered, 0);

  // Log out, and in again with the new account.
  tapLabelled("注销用户");
  EXPECT_FALSE(WDRAppCache::getIsLogin());
  tapLabelled("下载中心");
  driver.pressAlertButton("登录");
  step();
  fill("手机号码", "13655556666");
  fill("密码", "journey1");
  driver.tapText("登录");
  alertSays();
  ASSERT_TRUE(WDRAppCache::getIsLogin());
  EXPECT_EQ(WDRMemberSession::memberId(), registered);

  // A favourite, as the favourite button of a hotspot's action bar keeps it,
  // reaches the server and comes back on the home screen's page.
  auto recommended = WDRChannelService::requestCommentChannelListByCityId(261);
  ASSERT_FALSE(recommended.empty());
  const auto hotspot =
      std::find_if(recommended.begin(), recommended.end(), [](const WDRChannel& c) { return c.type == 5; });
  ASSERT_NE(hotspot, recommended.end());
  auto toggle = WDRHouseContentService::putInHouse(hotspot->channelId);
  EXPECT_TRUE(toggle.isFavourite);
  step();
  driver.tapTag(kFirstTabTag + kHomeTab);
  step();
  driver.tapText("我的收藏");
  step();
  EXPECT_NE(driver.findByText(hotspot->name.value_or("?")), nullptr);
  // The favourite itself, not the recommendations shown without one.
  EXPECT_EQ(driver.findByText("您尚无收藏，以下是为您推荐的景区和景点"), nullptr);
  auto houses = WDRHouseDao().searchHousesWithLoginedMemberId(registered);
  ASSERT_TRUE(houses);
  EXPECT_EQ(houses->size(), 1u);
  EXPECT_NE(houses->front().favId, 0);  // the server confirmed it

  // Install 北京 from the downloads screen.
  driver.tapTag(kFirstTabTag + kMemberTab);
  step();
  tapLabelled("下载中心");
  ASSERT_TRUE(onScreen("WDRPersonalCityDownloadController"));
  tapLabelled("下载北京");
  ASSERT_TRUE(test.settle(std::chrono::seconds(60)));
  driver.advance(1.0);
  auto record = WDRCityCellDao().searchDownloadWithCityId(101);
  ASSERT_TRUE(record);
  EXPECT_EQ(record->isDownload, CityDownload::kStateInstalled);
  EXPECT_EQ(record->slideValue.value_or(""), "1.00");
  EXPECT_EQ(WDRCityDao().getCity(101)->isDownload, 1);
  driver.tapText("已下载数据");
  driver.advance(1.0);
  step();
  EXPECT_NE(driver.findByText("北京"), nullptr);

  // Switch to it from the home screen's title.
  driver.tapTag(kFirstTabTag + kHomeTab);
  step();
  driver.tapText("漫途客-杭州");
  step();
  tapLabelled("北京");
  step();
  ASSERT_TRUE(WDRAppCache::getCurrentCity());
  EXPECT_EQ(WDRAppCache::getCurrentCity()->cityId, 101);
  EXPECT_NE(driver.findByText("漫途客-北京"), nullptr);
}

}  // namespace
}  // namespace wandora
