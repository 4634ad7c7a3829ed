// A member checks in at the three points of the demo city's activity (two
// by position, one with the picture of the code posted at the point), is
// given his prize, then writes a travel note and finds it in his list: the
// real app headless against the reference guide server.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "integration/AppJourney.h"
#include "screens/common/ActivityOpening.h"
#include "server/WDRActivityService.h"
#include "server/WDRAppCache.h"
#include "server/WDRMemberSession.h"
#include "ui/TextView.h"

namespace wandora {
namespace {

constexpr std::int32_t kHangzhou = 261;

// The screen that lists the city's activities, as far as opening one goes.
struct ActivityList : ui::ViewController {
  ScreenLifetime lifetime;
  BackgroundWork work{lifetime};
};

class ActivitiesJourneyTest : public testing::AppJourney {};

TEST_F(ActivitiesJourneyTest, CheckInAtThreePointsClaimThePrizeThenWriteATravelNote) {
  launch();
  step();
  while (driver.alert())
    driver.pressAlertButton(0);  // the newer-version reminder
  driver.tapText("杭州");
  step();
  ASSERT_TRUE(onScreen("WDRButtomViewController"));

  // Log in from the member centre.
  driver.tapTag(kFirstTabTag + kMemberTab);
  step();
  tapLabelled("我的游记");
  driver.pressAlertButton("登录");
  step();
  fill("手机号码", "13800138000");
  fill("密码", "wandora1");
  driver.tapText("登录");
  alertSays();
  ASSERT_TRUE(WDRAppCache::getIsLogin());
  const std::int32_t member = WDRMemberSession::memberId();

  // The city's activity and its points, as the server holds them.
  const auto activities = WDRActivityService::requestActivitiesByCityId(kHangzhou);
  ASSERT_FALSE(activities.empty());
  const WDRActivity activity = activities.front();
  const auto points = WDRActivityService::requestHotspotsByActivityId(activity.activityId, member);
  ASSERT_EQ(points.size(), 3u);

  // The sign-in screen, from a hotspot's detail.
  driver.tapTag(kFirstTabTag + kHomeTab);
  step();
  driver.tapText("景点");
  step();
  driver.tapText("西湖景区");
  step();
  driver.tapText("断桥残雪");
  step();
  ASSERT_TRUE(onScreen("WDRHotspotsInfoViewController"));
  driver.tapText("签到");
  step();
  ASSERT_TRUE(onScreen("WDRSignInController"));

  // Two points by position...
  for (int i = 0; i < 2; ++i) {
    driver.deliverLocation(points[i].latitude, points[i].longitude);
    driver.tapText("GPS定位");
    EXPECT_EQ(alertSays(), "签到成功：" + points[i].hotspotName.value_or("")) << i;
  }
  // ...and the third with the picture of its code.
  const auto codes = server_->dataDir() / "site" / "qr";
  const auto picture =
      codes / (std::to_string(activity.activityId) + "-3-" + std::to_string(points[2].hotspotId) + ".png");
  for (int wait = 0; wait < 100 && !std::filesystem::exists(picture); ++wait)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  ASSERT_TRUE(std::filesystem::exists(picture)) << picture;
  driver.tapText("二维码扫描");
  step();
  driver.deliverPicture(picture.string());
  EXPECT_EQ(alertSays(), "签到成功：" + points[2].hotspotName.value_or(""));
  // The same code again is refused by the server.
  driver.tapText("二维码扫描");
  step();
  driver.deliverPicture(picture.string());
  EXPECT_EQ(alertSays(), "您已在此签到过");

  // The activity, opened from the city's activity list, now gives the prize.
  auto list = std::make_shared<ActivityList>();
  auto* nav = front()->navigationController();
  ASSERT_NE(nav, nullptr);
  nav->pushViewController(list, false);
  step();
  openActivity(appContext, *list, list->work, activity);
  step();
  ASSERT_TRUE(onScreen("WDRActivityPrizeController"));
  const auto* serial =
      driver.find([](ui::View& v) { return v.displayedText().rfind("领奖序列号:WDR", 0) == 0; });
  EXPECT_NE(serial, nullptr) << ::testing::PrintToString(driver.visibleTexts());

  // A travel note, written from the member centre, is listed. The list
  // pushed above is this test's own, with no back button: it is taken off as
  // it was put on, back to the home tab's first screen where the tab bar shows.
  nav->popToRootViewController(false);
  step();
  driver.tapTag(kFirstTabTag + kMemberTab);
  step();
  tapLabelled("我的游记");
  ASSERT_TRUE(onScreen("WDRPersonalTravelNoteListController"));
  tapLabelled("添加游记");
  ASSERT_TRUE(onScreen("WDRAddPersonalTravelNoteController"));
  fill("标题", "三处签到一日游");
  auto* content = dynamic_cast<ui::TextView*>(driver.findByAccessibilityLabel("内容"));
  ASSERT_NE(content, nullptr);
  driver.tap(*content);
  driver.type("断桥、平湖秋月和苏堤都签到了。");
  driver.tapText("提交");
  EXPECT_EQ(alertSays(), "添加成功");
  ASSERT_TRUE(onScreen("WDRPersonalTravelNoteListController"));
  EXPECT_NE(driver.findByText("三处签到一日游"), nullptr) << ::testing::PrintToString(driver.visibleTexts());
}

}  // namespace
}  // namespace wandora
