/*
 * Checks what happens when an activity is opened from the city's activity list: which of the
 * sign-in, prize or map screens appears, what it shows and which requests reach the fake sign-in
 * server. Each test first shapes the server by logging in, signing points or breaking it down. It
 * then opens westLake through openActivity or openUnsignedPoints, passing the list controller and
 * its BackgroundWork, and settles the driver so background loads finish before the checks.
 * Positions reach the open screen only through deliverLocation. The session's stored map
 * coordinate is set separately, to show the screens neither use nor overwrite it.
 */
#include <algorithm>
#include <cstdio>

#include "ActivityFixture.h"
#include "geo/WDRPositionSession.h"
#include "platform/Location.h"
#include "screens/common/ActivityOpening.h"
#include "screens/common/BackgroundWork.h"
#include "screens/common/LoginPrompt.h"
#include "screens/common/ScreenNames.h"
#include "screens/common/WDRActivityCell.h"
#include "ui/MapView.h"
#include "ui/SegmentedControl.h"

namespace wandora::testing {
namespace {

// The activity every test opens. Its id is the sign-in server's only activity, so the server's
// answers apply to it, and its fields are the source of each text the sign-in and prize screens
// are checked for.
WDRActivity westLake() {
  WDRActivity a;
  a.activityId = SigninServer::kActivity;
  a.cityId = 261;
  a.name = "杭州寻访打卡";
  a.prizeName = "纪念徽章";
  a.startDate = "2026-11-01 08:00:00";
  a.endDate = "2027";  // shorter than a date: taken whole
  a.sponsor = "漫途客";
  a.content = "<p>到达<b>三处</b>签到点即可领奖。</p>";
  a.count = 7;
  return a;
}

// The screen that lists the city's activities (the trends tab), as far as
// opening an activity goes.
struct ActivityList : ui::ViewController {
  // Declared before work because members are built in declaration order and work is constructed
  // from lifetime.
  ScreenLifetime lifetime;
  BackgroundWork work{lifetime};
};

struct ActivityScreensTest : ActivityFixture {
  std::shared_ptr<ActivityList> list = std::make_shared<ActivityList>();

  // Pushing without animation and settling makes the list the top screen, so topScreen later
  // reports whatever openActivity pushes on top of it.
  ActivityScreensTest() {
    nav->pushViewController(list, false);
    driver.settle();
  }
  void openActivity() {
    wandora::openActivity(appContext, *list, list->work, westLake());
    driver.settle();
  }
  // Returns the first segmented control the driver finds, or nullptr when none is shown; the
  // static_cast holds because the predicate matched only SegmentedControl views.
  ui::SegmentedControl* segments() {
    for (auto* view :
         driver.findAll([](ui::View& v) { return dynamic_cast<ui::SegmentedControl*>(&v) != nullptr; }))
      return static_cast<ui::SegmentedControl*>(view);
    return nullptr;
  }
};

// With point 102 signed, the member has signed some but not all points. The sign-in screen
// therefore opens rather than the prize screen, with 101 among the unsigned points and 102 among
// the signed ones.
TEST_F(ActivityScreensTest, ActivityWithPointsToSignOpensItsSignInScreenWithItsDetails) {
  logIn();
  server.sign(102);
  openActivity();
  ASSERT_EQ(topScreen(), "WDRSignInActivityController");
  // The time text joins the start date's first ten characters and the whole end date with "--".
  EXPECT_EQ(nav->topViewController()->title(), "杭州寻访打卡");
  for (const char* text :
       {"活动奖品:纪念徽章", "活动时间:2026-11-01--2027", "活动赞助:漫途客", "已有7人领取"})
    EXPECT_TRUE(shows(text)) << text;
  auto* control = segments();
  ASSERT_NE(control, nullptr);
  // A logged-in member gets three segments: the description at index 0, unsigned points at 1 and
  // signed points at 2; a visitor gets two.
  ASSERT_EQ(control->numberOfSegments(), 3u);
  EXPECT_EQ(control->titleAt(1), "未签到");
  // The first time it opens on the description, as plain text.
  EXPECT_EQ(control->selectedSegmentIndex(), 0);
  const auto* description = driver.find([](ui::View& v) {
    const std::string text = v.displayedText();
    return text.find("签到点即可领奖") != std::string::npos;
  });
  ASSERT_NE(description, nullptr) << ::testing::PrintToString(driver.visibleTexts());
  // Any '<' left in the text would mean the content's HTML was shown as markup.
  EXPECT_EQ(description->displayedText().find('<'), std::string::npos) << "markup shown";
  driver.selectSegment(*control, "未签到");
  EXPECT_TRUE(shows("断桥残雪"));
  EXPECT_FALSE(shows("平湖秋月"));
  driver.selectSegment(*control, "已签到");
  EXPECT_TRUE(shows("平湖秋月"));
  EXPECT_FALSE(shows("断桥残雪"));

  // Later appearances open on the points still to sign.
  nav->popViewController(false);
  driver.settle();
  openActivity();
  EXPECT_EQ(segments()->selectedSegmentIndex(), 1);
  EXPECT_TRUE(shows("断桥残雪"));
}

TEST_F(ActivityScreensTest, VisitorSeesAllPointsInOneList) {
  openActivity();
  ASSERT_EQ(topScreen(), "WDRSignInActivityController");
  auto* control = segments();
  ASSERT_NE(control, nullptr);
  // Without a login there is no signed/unsigned split, only the description and one list of every
  // point.
  ASSERT_EQ(control->numberOfSegments(), 2u);
  driver.selectSegment(*control, "签到点");
  for (const auto& point : SigninServer::kPoints)
    EXPECT_TRUE(shows(point.name)) << point.name;
  // The visitor's point request goes out with memberId "0", so the server marks no point as
  // signed.
  EXPECT_EQ(server.sent("viewHotspot", "memberId"), "0");
}

TEST_F(ActivityScreensTest, FirstPositionOrdersThePointsByDistance) {
  logIn();
  openActivity();
  driver.selectSegment(*segments(), "未签到");
  auto* table = driver.findKind<ui::TableView>();
  ASSERT_NE(table, nullptr);
  // Collects the texts of every view inside row 0's cell; the result is empty when the table has
  // no cell for that row.
  const auto firstRowTexts = [&] {
    std::vector<std::string> all;
    auto* first = table->cellForRow({0, 0});
    if (!first) return all;
    for (auto* v : driver.findAll([&](ui::View& view) { return view.isDescendantOf(first); }))
      all.push_back(v->displayedText());
    return all;
  };
  const auto shown = [](const std::vector<std::string>& texts, const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
  };
  // About 10 m (0.0001 degree of longitude) from point 103, so the text is in metres with "%.2fm".
  // The expected text is computed with the same geodesicDistance, so no rounding is hard-coded.
  driver.deliverLocation(30.2440, 120.1401);  // beside the third point
  auto texts = firstRowTexts();
  EXPECT_TRUE(shown(texts, "苏堤春晓")) << ::testing::PrintToString(texts);
  char distance[32];
  std::snprintf(distance, sizeof distance, "%.2fm",
                platform::geodesicDistance(30.2440, 120.1401, 30.2440, 120.1400));
  EXPECT_TRUE(shown(texts, distance)) << ::testing::PrintToString(texts);

  // Walked on beside the second point: the rows stay where they are, their
  // distances follow the member.
  driver.deliverLocation(30.2531, 120.1440);
  // The new position is exactly point 102, roughly 1.1 km from 103. Row 0 still holds 103 because
  // only the first position sorts, and its distance switches to kilometres (divided by 1000).
  texts = firstRowTexts();
  EXPECT_TRUE(shown(texts, "苏堤春晓")) << ::testing::PrintToString(texts);
  std::snprintf(distance, sizeof distance, "%.2fkm",
                platform::geodesicDistance(30.2531, 120.1440, 30.2440, 120.1400) / 1000);
  EXPECT_TRUE(shown(texts, distance)) << ::testing::PrintToString(texts);
}

TEST_F(ActivityScreensTest, SignInButtonUsesThePositionAndRefusesWithoutOne) {
  logIn();
  openActivity();
  // No position has arrived yet, so the tap is refused on the screen and no signByGPS request is
  // made.
  driver.tapText("签到");
  EXPECT_EQ(message(), "定位失败，请重试。");
  EXPECT_EQ(server.calls("signByGPS"), 0);
  // Far from every point, then walked to one with the screen open: the
  // sign-in goes with where the member stands now.
  driver.deliverLocation(30.3000, 120.2000);
  // This position is kilometres from every point, and here the server, not the screen, answers
  // with the 20-metre refusal.
  driver.tapText("签到");
  EXPECT_EQ(message(), "您不在签到点20米范围内,签到失败");
  // The session's "KEY_COORDINATE" (the map system's position of the map
  // tab) is not overwritten with the world position the screen keeps.
  platform::Location mapSystem;
  mapSystem.latitude = 30.2570;
  mapSystem.longitude = 120.1540;
  // The map coordinate is far from every point, so the sign-in below succeeds only if the screen
  // sends the delivered world position instead.
  WDRPositionSession::setCoordinate(mapSystem);
  driver.deliverLocation(30.2530, 120.1440);
  driver.tapText("签到");
  EXPECT_EQ(message(), "签到成功：平湖秋月");
  ASSERT_TRUE(WDRPositionSession::coordinate());
  // The session coordinate still holds the map value set above.
  EXPECT_DOUBLE_EQ(WDRPositionSession::coordinate()->latitude, 30.2570);
}

TEST_F(ActivityScreensTest, MapShowsThePointsWithCoordinatesAroundTheCity) {
  logIn();
  openActivity();
  driver.tapText("地图");
  driver.settle();
  ASSERT_EQ(topScreen(), "WDRActivityMapController");
  auto* map = driver.findKind<ui::MapView>();
  ASSERT_NE(map, nullptr);
  // One annotation per server point.
  EXPECT_EQ(map->annotations().size(), SigninServer::kPoints.size());
  EXPECT_TRUE(map->showsUserLocation());
  // Leaving the screen takes the map button away with it.
  driver.tapText("返回");
  // Back from the map returns to the sign-in screen; popping that too leaves the list, where no
  // map button may remain.
  driver.settle();
  EXPECT_EQ(topScreen(), "WDRSignInActivityController");
  nav->popViewController(false);
  driver.settle();
  EXPECT_FALSE(shows("地图"));
}

// Signing 103 after 101 and 102 completes the activity. The next opening therefore goes to the
// prize screen, whose serial comes from prizeNumber, which the server fills only for member 42
// with all three points signed.
TEST_F(ActivityScreensTest, SigningTheLastPointLeadsToThePrize) {
  logIn();
  server.sign(101);
  server.sign(102);
  openActivity();
  ASSERT_EQ(topScreen(), "WDRSignInActivityController");
  // Point 103's exact coordinates, distance 0.
  driver.deliverLocation(30.2440, 120.1400);
  driver.tapText("签到");
  EXPECT_EQ(message(), "签到成功：苏堤春晓");
  nav->popViewController(false);
  driver.settle();
  openActivity();
  ASSERT_EQ(topScreen(), "WDRActivityPrizeController");
  EXPECT_TRUE(shows("领奖序列号:WDR00100042"));
  EXPECT_TRUE(shows("活动奖品:纪念徽章"));
}

TEST_F(ActivityScreensTest, ServerDownTreatsTheActivityAsSignedAndShowsAnEmptySerialNumber) {
  logIn();
  // Every request now gets HTTP 500. The opening still reaches the prize screen, with nothing
  // after the serial label.
  server.breakDown();
  openActivity();
  ASSERT_EQ(topScreen(), "WDRActivityPrizeController");
  EXPECT_TRUE(shows("领奖序列号:"));
}

TEST_F(ActivityScreensTest, SignInButtonOfTheListOpensTheUnsignedPointsOrSaysAllAreSigned) {
  // Prompts through the list controller; 261 is westLake's city.
  LoginPrompt login(appContext, *list);
  // A visitor is asked to log in first.
  openUnsignedPoints(appContext, *list, list->work, login, 261);
  EXPECT_EQ(message(), "你尚未登陆，请登陆后再点击");
  logIn();
  server.sign(101);
  // With 101 signed, the unsigned list holds 102 and 103 and is shown on the sign-in screen.
  openUnsignedPoints(appContext, *list, list->work, login, 261);
  driver.settle();
  ASSERT_EQ(topScreen(), "WDRSignInController");
  EXPECT_TRUE(shows("平湖秋月"));
  EXPECT_FALSE(shows("断桥残雪"));
  nav->popViewController(false);
  driver.settle();
  // With all three points signed, the list button answers with a message rather than a screen.
  server.sign(102);
  server.sign(103);
  openUnsignedPoints(appContext, *list, list->work, login, 261);
  EXPECT_EQ(message(), "所有活动已签到完成，请进入领奖界面");
}

// The row is checked on its own, without a screen: the name and prize get label prefixes, and the
// picture URL is the server's api() base followed by imgPath.
TEST_F(ActivityScreensTest, ActivityRowShowsNamePrizeAndItsPictureUnderTheApplicationAddress) {
  WDRActivityCell cell;
  auto activity = westLake();
  activity.imgPath = "img/act1.jpg";
  cell.show(activity);
  std::vector<std::string> texts;
  std::string picture;
  for (const auto& sub : cell.contentView().subviews()) {
    texts.push_back(sub->displayedText());
    if (auto* image = dynamic_cast<ui::ImageView*>(sub.get())) picture = image->imageURL();
  }
  EXPECT_NE(std::find(texts.begin(), texts.end(), "活动：杭州寻访打卡"), texts.end());
  EXPECT_NE(std::find(texts.begin(), texts.end(), "奖品:纪念徽章"), texts.end());
  EXPECT_EQ(picture, server.api() + "img/act1.jpg");

  // An empty path gives an empty URL and the bundled placeholder image img_none.jpg.
  activity.imgPath = "";
  cell.show(activity);
  bool placeholder = false;
  for (const auto& sub : cell.contentView().subviews())
    if (auto* image = dynamic_cast<ui::ImageView*>(sub.get())) {
      EXPECT_EQ(image->imageURL(), "");
      placeholder = placeholder || image->image().resourceName == "img_none.jpg";
    }
  EXPECT_TRUE(placeholder);
}

}  // namespace
}  // namespace wandora::testing
