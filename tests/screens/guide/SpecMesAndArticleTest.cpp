#include "screens/common/ScreenNames.h"
#include "screens/guide/GuideFixture.h"
#include "ui/Alert.h"
#include "ui/NavigationController.h"
#include "ui/testing/Tour.h"

namespace wandora::testing {
namespace {

struct SpecMesAndArticleTest : GuideFixture {
  void openMessage(std::optional<WDRSpecMes> message) {
    SpecMesArguments args;
    args.specMes = std::move(message);
    showInNavigation(appContext.registry().make(screens::kSpecMesInfo, args));
    driver.finishLoad(web());
    driver.settle();
  }
};

TEST_F(SpecMesAndArticleTest, MessageIsShownAndItsPhoneButtonAsksBeforeDialling) {
  auto message = makeSpecMes(3, "西湖灯会", 1, "2012-05-01");
  message.content = "咨询电话 0571-87654321";
  openMessage(message);
  EXPECT_NE(web().html().find("showSMInfo"), std::string::npos) << "spec_mes_info.html is loaded";
  auto shown = calls(web(), "showSMInfo(");
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_NE(shown[0].find("西湖灯会"), std::string::npos);
  EXPECT_FALSE(web().bounces || web().showsVerticalScrollIndicator) << "the page scrolls quietly";

  EXPECT_FALSE(driver.navigateFrame(web(), "data:text/plain,wandora!callPhone?phoneNo=057187654321"));
  ASSERT_NE(driver.alert(), nullptr);
  EXPECT_TRUE(opened->urls().empty()) << "nothing is dialled before the user agrees";
  driver.pressAlertButton("呼叫");
  EXPECT_EQ(opened->urls(), std::vector<std::string>{"tel:057187654321"});

  EXPECT_FALSE(driver.navigateFrame(web(), "data:text/plain,wandora!callPhone?phoneNo=12%3Balert(1)"));
  EXPECT_EQ(driver.alert(), nullptr) << "a text that is not a number is not offered for dialling";
}

TEST_F(SpecMesAndArticleTest, PlaceButtonsOpenTheHotspotOnTheMapOrTheRouteOnlineOnly) {
  std::vector<std::int32_t> looked;
  appContext.services<GuideServices>().hotspotById = [&looked](std::int32_t id) -> std::optional<WDRHotspot> {
    looked.push_back(id);
    WDRHotspot hotspot;
    hotspot.hotspotId = id;
    hotspot.hotspotName = "断桥残雪";
    return hotspot;
  };
  auto message = makeSpecMes(3, "西湖灯会", 1, "2012-05-01");
  message.content = "灯会在@{MAP:断桥残雪|1002}附近";
  openMessage(message);
  auto shown = calls(web(), "showSMInfo(");
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_NE(shown[0].find("onclick=toMap(1002);"), std::string::npos)
      << "the markup reaches the page as a button";
  EXPECT_EQ(shown[0].find("@{MAP:"), std::string::npos);

  auto* nav = driver.window().rootViewController();
  auto& stack = dynamic_cast<ui::NavigationController&>(*nav);
  driver.navigateFrame(web(), "data:text/plain,wandora!toMap?hotspotId=1002");
  driver.settle();
  EXPECT_EQ(looked, std::vector<std::int32_t>{1002});
  ASSERT_EQ(stack.viewControllers().size(), 2u);
  EXPECT_EQ(ui::testing::screenNameOf(*stack.topViewController()), screens::kHotspotMap);
  stack.popViewController(false);
  driver.settle();

  driver.navigateFrame(web(), "data:text/plain,wandora!toMap?hotspotId=12%3Bx");
  driver.settle();
  EXPECT_EQ(looked.size(), 1u) << "an identifier that is not a number looks nothing up";

  test.reachability().setReachable(false);
  driver.navigateFrame(web(), "data:text/plain,wandora!toNav?hotspotId=1002");
  driver.settle();
  ASSERT_NE(driver.alert(), nullptr);
  EXPECT_EQ(driver.alert()->message(), "你的网络未链接");
  driver.pressAlertButton("确定");
  EXPECT_EQ(looked.size(), 1u);
  test.reachability().setReachable(true);
  driver.navigateFrame(web(), "data:text/plain,wandora!toNav?hotspotId=1002");
  driver.settle();
  EXPECT_EQ(ui::testing::screenNameOf(*stack.topViewController()), screens::kNavView);
}

TEST_F(SpecMesAndArticleTest, MissingMessageShowsAnEmptyPage) {
  openMessage(std::nullopt);
  EXPECT_EQ(calls(web(), "showSMInfo(").back(), "showSMInfo('')");
}

TEST_F(SpecMesAndArticleTest, ChannelArticleHasItsTitleAndTextWithoutInputs) {
  ChannelArguments args;
  args.channel.channelId = 4;
  args.channel.name = "城市概况";
  args.channel.content = "<p>杭州概况</p><input type=\"button\" value=\"x\">";
  showInNavigation(appContext.registry().make(screens::kCityIntro, args));
  driver.finishLoad(web());
  driver.settle();
  EXPECT_NE(driver.findByText("城市概况"), nullptr);
  auto shown = calls(web(), "getNoteInfo(");
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_NE(shown[0].find("杭州概况"), std::string::npos);
  EXPECT_EQ(shown[0].find("<input"), std::string::npos);
  EXPECT_EQ(calls(web(), "hiddenCommentArea(").size(), 1u) << "no comment form under an article";
  EXPECT_FALSE(driver.navigate(web(), "http://example.com/page"))
      << "an article's link never loads in the app";
  ASSERT_NE(driver.alert(), nullptr);
  EXPECT_EQ(driver.alert()->title(), "打开链接");
  driver.pressAlertButton("打开");
  EXPECT_EQ(opened->urls(), std::vector<std::string>{"http://example.com/page"}) << "it opens outside";
}

TEST_F(SpecMesAndArticleTest, ALongArticleNameScrollsEachTimeTheScreenAppearsAndThePageDoesNotBounce) {
  ChannelArguments args;
  args.channel.channelId = 4;
  args.channel.name = "西溪国家湿地公园概况";
  auto nav = showInNavigation(std::make_shared<ui::ViewController>());
  nav->pushViewController(appContext.registry().make(screens::kCityIntro, args), false);
  driver.settle();
  expectScrollingTitleOnEveryAppearance(*nav, "西溪国家湿地公园概况");
  driver.finishLoad(web());
  EXPECT_FALSE(web().bounces);
  EXPECT_FALSE(web().showsVerticalScrollIndicator);
}

TEST_F(SpecMesAndArticleTest, ChannelArticlePhoneButtonsAskBeforeDialling) {
  ChannelArguments args;
  args.channel.channelId = 4;
  args.channel.name = "游客中心";
  args.channel.content = "咨询电话@{tel:057187654321}";
  showInNavigation(appContext.registry().make(screens::kCityIntro, args));
  driver.finishLoad(web());
  driver.settle();
  auto shown = calls(web(), "getNoteInfo(");
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_NE(shown[0].find("callphone"), std::string::npos) << "the markup reaches the page as a button";
  expectAskedBeforeDialling(
      *opened,
      [&] {
        EXPECT_FALSE(driver.navigateFrame(web(), "data:text/plain,wandora!callPhone?phoneNo=057187654321"));
      },
      "057187654321");
  EXPECT_FALSE(driver.navigateFrame(web(), "data:text/plain,wandora!callPhone?phoneNo=12%3Balert(1)"));
  EXPECT_EQ(driver.alert(), nullptr) << "a text that is not a number is not offered for dialling";
}

}  // namespace
}  // namespace wandora::testing
