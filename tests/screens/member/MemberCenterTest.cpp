/*
 * Tests the member centre's icon grid, whose icons appear in a disabled ("dis") or enabled ("f")
 * image depending on log-in and reachability. It also covers the log-in prompt a visitor gets,
 * where each item leads for a member, and logging out. Each test opens the centre as the root of a
 * fresh navigation controller, so topScreen names the centre whenever nothing was pushed.
 */
#include "screens/common/PlaceholderScreen.h"
#include "screens/common/ScreenNames.h"
#include "screens/member/MemberFixture.h"
#include "ui/Button.h"

namespace wandora::testing {
namespace {

struct MemberCenterTest : MemberFixture {
  // With the centre as root, popToRootViewController returns to it between item taps.
  void open() {
    nav = std::make_shared<ui::NavigationController>(appContext.registry().make(screens::kMemberCenter));
    driver.window().setRootViewController(nav);
    driver.settle();
  }
  bool shows(const std::string& picture) { return driver.findByImage(picture) != nullptr; }
};

// A visitor sees seven disabled icons and no log-out; a tap asks to log in, and a successful
// log-in enables the eighth icon and keeps the centre on top.
TEST_F(MemberCenterTest, AVisitorSeesSevenDisabledItemsAndIsAskedToLogIn) {
  open();
  for (int icon : {1, 7, 3, 2, 4, 5, 6})
    EXPECT_TRUE(shows("hometabs_icon_dis_" + std::to_string(icon) + "n.png")) << icon;
  EXPECT_EQ(driver.findByText("注销用户"), nullptr);

  driver.tap(*driver.findByAccessibilityLabel("我的收藏"));
  ASSERT_NE(driver.alert(), nullptr);
  EXPECT_EQ(driver.alert()->message(), "该功能需会员登录，请登录后再点击");
  driver.pressAlertButton("登录");
  driver.settle();
  // The log-in view takes the grid's place in the centre.
  ASSERT_NE(driver.findByAccessibilityLabel("手机号码"), nullptr);
  EXPECT_EQ(driver.findByAccessibilityLabel("我的收藏"), nullptr);
  // Its way back is the picture back button every screen has.
  auto* back = dynamic_cast<ui::Button*>(driver.findByText("返回"));
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->backgroundImageFor(ui::ControlState::Normal).resourceName, "hometabs_icon_b_n.png");

  // Must be set before tapping log-in, because the log-in lambda returns whatever this holds at
  // call time.
  loginAnswer = answer(true, "登录成功", 42);
  fill("手机号码", "13800138000");
  fill("密码", "wandora1");
  driver.tapText("登录");
  EXPECT_EQ(message(), "登录成功");
  EXPECT_TRUE(shows("hometabs_icon_f_8n.png"));
  EXPECT_NE(driver.findByText("注销用户"), nullptr);
  EXPECT_EQ(topScreen(), "WDRMemberCenterController");
}

TEST_F(MemberCenterTest, OfflineVisitorIsToldToConnect) {
  test.reachability().setReachable(false);
  open();
  driver.tap(*driver.findByAccessibilityLabel("下载中心"));
  EXPECT_EQ(message(), "你的网络未链接，请连接后再次登陆");
}

TEST_F(MemberCenterTest, OnlineMemberReachesEveryItemAndLogsOutAtOnce) {
  logIn(42);
  open();
  for (int icon : {1, 7, 3, 2, 4, 5, 6, 8})
    EXPECT_TRUE(shows("hometabs_icon_f_" + std::to_string(icon) + "n.png")) << icon;
  const std::pair<const char*, const char*> items[] = {
      {"我的攻略", screens::kPersonalNoteList},          {"我的收藏", "WDRPersonMyFavorController"},
      {"我的游记", screens::kPersonalTravelNoteList},    {"我的点评", screens::kPersonalCommentList},
      {"下载中心", "WDRPersonalCityDownloadController"}, {"个人信息", "WDRPersonalInfoController"},
      {"密码修改", "WDRPersonalPwdController"}};
  // An item opens either a PlaceholderScreen naming its screen or a real controller, so both kinds
  // are compared by name.
  for (const auto& [label, screen] : items) {
    driver.tap(*driver.findByAccessibilityLabel(label));
    driver.settle();
    auto* top = nav->topViewController();
    auto* placeholder = dynamic_cast<PlaceholderScreen*>(top);
    EXPECT_EQ(placeholder ? placeholder->screenName() : topScreen(), screen) << label;
    // Alerts raised by the opened screen are dismissed so the next tap reaches the grid.
    while (driver.alert())
      driver.pressAlertButton(0);
    nav->popToRootViewController(false);
    driver.settle();
  }
  // Logging out takes effect with no confirmation: the session ends and the grid returns to
  // disabled icons.
  driver.tap(*driver.findByAccessibilityLabel("注销用户"));
  driver.settle();
  EXPECT_FALSE(WDRAppCache::getIsLogin());
  EXPECT_EQ(driver.findByText("注销用户"), nullptr);
  EXPECT_TRUE(shows("hometabs_icon_dis_7n.png"));
}

// Offline, icon 7 stays enabled and icon 4 disabled; the download centre tap leaves the centre on
// top, while favourites still opens a screen.
TEST_F(MemberCenterTest, OfflineMemberReachesOnlyTheFirstTwoItems) {
  logIn(42);
  test.reachability().setReachable(false);
  open();
  EXPECT_TRUE(shows("hometabs_icon_f_7n.png"));
  EXPECT_TRUE(shows("hometabs_icon_dis_4n.png"));
  driver.tap(*driver.findByAccessibilityLabel("下载中心"));
  driver.settle();
  EXPECT_EQ(topScreen(), "WDRMemberCenterController");
  driver.tap(*driver.findByAccessibilityLabel("我的收藏"));
  driver.settle();
  EXPECT_NE(topScreen(), "WDRMemberCenterController");
}

}  // namespace
}  // namespace wandora::testing
