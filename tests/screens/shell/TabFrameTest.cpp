#include <algorithm>

#include "screens/common/CycleScrollview.h"
#include "screens/common/HomePage.h"
#include "screens/common/PlaceholderScreen.h"
#include "screens/common/ScreenNames.h"
#include "screens/shell/ShellFixture.h"
#include "screens/common/WDRButtomView.h"
#include "screens/shell/WDRButtomViewController.h"
#include "screens/shell/WDRCustomTabbarController.h"
#include "screens/shell/WDRMoreInfoController.h"
#include "screens/shell/WDRNewsForUserController.h"
#include "screens/shell/WDRSelectCityController.h"
#include "store/dao/WDRNewsDao.h"
#include "ui/NotificationCenter.h"
#include "ui/SuggestionView.h"
#include "ui/testing/Tour.h"

namespace wandora::testing {
namespace {

struct TabFrameTest : ShellFixture {
  std::shared_ptr<ui::NavigationController> main;
  std::shared_ptr<WDRCustomTabbarController> frame;

  TabFrameTest() {
    prepareStore();
    WDRCityDao().insert(makeCity(3, "上海", "shanghai", 31.23, 121.47, 1, 1));
    WDRAppCache::changeCurrentCity(3);  // the server is unreachable: read from the store
  }

  void showFrame() {
    main = std::make_shared<ui::NavigationController>(std::make_shared<ui::ViewController>());
    driver.window().setRootViewController(main);
    frame = std::make_shared<WDRCustomTabbarController>(appContext, 1);
    frame->registerTabNotifications();
    main->setNavigationBarHidden(true);
    main->pushViewController(frame, false);
    driver.settle();
  }

  WDRButtomViewController& home() {
    auto* nav = dynamic_cast<ui::NavigationController*>(frame->viewControllers()[0].get());
    return dynamic_cast<WDRButtomViewController&>(*nav->viewControllers()[0]);
  }

  ui::Button& buttonShowing(const std::string& picture) {
    auto* button = dynamic_cast<ui::Button*>(driver.findByImage(picture));
    if (!button) throw std::runtime_error("no button showing " + picture);
    return *button;
  }

  std::vector<bool> selection() {
    std::vector<bool> out;
    for (auto& b : frame->tabBarBtnArray())
      out.push_back(b->selected());
    return out;
  }
};

TEST_F(TabFrameTest, FiveTabsInOrderWithRegisteredOrStandInScreens) {
  appContext.registry().add(screens::kTrendList, [](AppContext&, const ScreenArguments&) {
    auto screen = std::make_shared<ui::ViewController>();
    screen->setTitle("trends from its area");
    return screen;
  });
  showFrame();
  const char* titles[] = {"首页", "地图", "互动", "会员", "更多"};
  ASSERT_EQ(frame->tabBarBtnArray().size(), 5u);
  for (int i = 0; i < 5; ++i) {
    auto& button = *frame->tabBarBtnArray()[static_cast<std::size_t>(i)];
    EXPECT_EQ(button.titleFor(ui::ControlState::Normal), titles[i]);
    EXPECT_EQ(button.tag(), 22222 + i);
    EXPECT_EQ(button.frame().width(), 64);
    EXPECT_EQ(button.frame().height(), 50);
  }
  EXPECT_EQ(frame->tabBarBtnArray()[1]->imageFor(ui::ControlState::Normal).resourceName, "tabbar_btn_2.png");
  EXPECT_EQ(frame->tabBarBtnArray()[1]->imageFor(ui::ControlState::Selected).resourceName,
            "tabbar_btn_s_2.png");
  EXPECT_EQ(selection(), (std::vector<bool>{true, false, false, false, false}));
  EXPECT_TRUE(frame->isTabBarHidden());  // the platform's own bar
  auto rootOf = [&](int i) {
    return dynamic_cast<ui::NavigationController&>(*frame->viewControllers()[static_cast<std::size_t>(i)])
        .viewControllers()[0];
  };
  EXPECT_NE(std::dynamic_pointer_cast<WDRButtomViewController>(rootOf(0)), nullptr);
  // The map tab is its area's real screen, not a stand-in.
  EXPECT_EQ(std::dynamic_pointer_cast<PlaceholderScreen>(rootOf(1)), nullptr);
  EXPECT_EQ(ui::testing::screenNameOf(*rootOf(1)), "WDRNavMapViewController");
  EXPECT_EQ(rootOf(2)->title(), "trends from its area");
  EXPECT_NE(std::dynamic_pointer_cast<WDRMoreInfoController>(rootOf(4)), nullptr);
}

TEST_F(TabFrameTest, TabButtonsSelectAndReselectPopsToRoot) {
  showFrame();
  driver.tap(*frame->tabBarBtnArray()[4]);
  EXPECT_EQ(frame->selectedIndex(), 4);
  EXPECT_EQ(selection(), (std::vector<bool>{false, false, false, false, true}));
  auto* more = dynamic_cast<ui::NavigationController*>(frame->viewControllers()[4].get());
  more->pushViewController(std::make_shared<ui::ViewController>(), false);
  driver.tap(*frame->tabBarBtnArray()[4]);
  driver.advance(1);
  EXPECT_EQ(more->viewControllers().size(), 1u);
  EXPECT_EQ(frame->aindex(), 4);
  // Hidden and shown again: the last chosen tab's button is selected.
  ui::NotificationCenter::defaultCenter().post("HiddenTab");
  EXPECT_TRUE(frame->bgView()->hidden());
  for (auto& b : frame->tabBarBtnArray())
    EXPECT_TRUE(b->hidden());
  ui::NotificationCenter::defaultCenter().post("ShowTab");
  EXPECT_FALSE(frame->bgView()->hidden());
  EXPECT_EQ(selection(), (std::vector<bool>{false, false, false, false, true}));
}

TEST_F(TabFrameTest, HomeShowsCityAndCommentarySwitchDefaultsOn) {
  showFrame();
  EXPECT_NE(driver.findByText("漫途客-上海"), nullptr);
  driver.tap(buttonShowing("auto_play_start.png"));
  EXPECT_EQ(driver.findByImage("auto_play_start.png"), nullptr);
  EXPECT_EQ(test.context().preferences->value("autoplay_prefenrence"), nlohmann::json(false));
  auto texts = driver.visibleTexts();
  EXPECT_NE(std::find(texts.begin(), texts.end(), "为您关闭自动语音导航讲解,可以节约部分流量"), texts.end());
  driver.tap(buttonShowing("auto_play_stop.png"));
  EXPECT_EQ(test.context().preferences->value("autoplay_prefenrence"), nlohmann::json(true));
}

// A home page that counts how often it came into view.
struct CountedPage : ui::ViewController, HomePage {
  explicit CountedPage(int* shown) : shown(shown) {}
  void pageWillShow() override { ++*shown; }
  int* shown;
};

TEST_F(TabFrameTest, RingPagerWrapsAndMovesTheIndicator) {
  int infoShown = 0;
  appContext.registry().add(screens::kCityInfo, [&infoShown](AppContext&, const ScreenArguments& args) {
    EXPECT_NE(args.opener, nullptr) << "a page knows the home screen";
    return std::make_shared<CountedPage>(&infoShown);
  });
  showFrame();
  auto* pager = driver.findKind<CycleScrollview>();
  ASSERT_NE(pager, nullptr);
  EXPECT_NE(driver.findByText("城市导游"), nullptr) << "the first page's title";
  // The page strip marks the page in view with a dot.
  auto marked = [&] {
    auto* dot = driver.findByImage("topscrollspot.png");
    return dot ? dot->displayedText() : std::string();
  };
  EXPECT_EQ(marked(), "城市导游");
  driver.drag(pager->scrollView(), -320, 0);  // before the first page
  EXPECT_EQ(pager->currentPage(), 2);
  EXPECT_EQ(infoShown, 1);
  EXPECT_EQ(marked(), "旅游资讯");
  driver.drag(pager->scrollView(), 320, 0);  // past the last page
  EXPECT_EQ(pager->currentPage(), 0);
  EXPECT_EQ(marked(), "城市导游");
}

TEST_F(TabFrameTest, NewsButtonOpensTheUnreadNewsOnceAndDisappears) {
  WDRNews news;
  news.n_title = "开园";
  news.n_content = "西湖音乐喷泉今晚开放";
  news.n_time = "2012-03-05 14:30";
  WDRNewsDao().insert(news, 0);
  showFrame();
  auto& h = home();
  driver.tap(buttonShowing("032304.png"));
  driver.settle();
  auto* modal = dynamic_cast<ui::NavigationController*>(driver.window().topPresentedController());
  ASSERT_NE(modal, nullptr);
  auto* screen = dynamic_cast<WDRNewsForUserController*>(modal->topViewController());
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->title(), "最新消息");
  EXPECT_EQ(driver.findKind<ui::TableView>()->numberOfSections(), 1);
  EXPECT_TRUE(WDRNewsDao().getNewsForUserWithState(0).empty());
  driver.tapText("返回");
  driver.settle();
  driver.advance(1);
  h.viewWillAppear(false);
  EXPECT_EQ(driver.findByImage("032304.png"), nullptr) << "the news button went with the news";
}

TEST_F(TabFrameTest, OfflineHomeWarnsOnce) {
  test.reachability().setReachable(false);
  showFrame();
  ASSERT_NE(driver.alert(), nullptr);
  EXPECT_EQ(driver.alert()->message(), "您的网络未链接，当前为离线模式");
  driver.pressAlertButton(0);
  home().viewWillAppear(false);
  home().viewDidAppear(false);
  EXPECT_EQ(driver.alert(), nullptr) << "once only";
}

TEST_F(TabFrameTest, CityButtonOpensSwitchModeWithoutTheCurrentCityAmongTheTiles) {
  WDRCityDao().insert(makeCity(1, "杭州", "hangzhou", 30.27, 120.15));
  catalogue.push_back(makeCity(3, "上海", "shanghai", 31.23, 121.47, 1, 1));
  showFrame();
  driver.tapText("漫途客-上海");
  driver.settle();
  auto* modal = dynamic_cast<ui::NavigationController*>(driver.window().topPresentedController());
  ASSERT_NE(modal, nullptr);
  auto* select = dynamic_cast<WDRSelectCityController*>(modal->topViewController());
  ASSERT_NE(select, nullptr);
  EXPECT_FALSE(select->isLogin());
  EXPECT_EQ(driver.findByAccessibilityLabel("上海"), nullptr) << "the current city is no tile";
  // Choosing closes the screen and the home screen shows the new city.
  driver.tap(*driver.findByAccessibilityLabel("杭州"));
  driver.settle();
  driver.advance(1);
  EXPECT_EQ(driver.window().topPresentedController(), main.get());
  EXPECT_NE(driver.findByText("漫途客-杭州"), nullptr);
  EXPECT_EQ(channelRefreshes, 1);
}

struct Recorder : WDRButtomViewDelegate {
  std::vector<std::string> calls;
  void toNavMap() override { calls.push_back("toNavMap"); }
  void showPlayerView() override { calls.push_back("showPlayerView"); }
  void putInHouse(ui::Button&) override { calls.push_back("putInHouse"); }
  void shareMicBo() override { calls.push_back("shareMicBo"); }
  void showHotspotMap() override { calls.push_back("showHotspotMap"); }
};

TEST(WDRButtomViewTest, ButtonsCallTheDelegateByTitleAndHousedShowsTheSelectedFavourite) {
  platform::testing::TestContext test;
  WDRButtomView bar(ui::Rect(0, 0, 320, 49), {"导航", "讲解", "收藏", "分享", "位置"},
                    {"a.png", "b.png", "c.png", "d.png", "e.png"}, 1);
  Recorder recorder;
  bar.buttomDelegate = &recorder;
  ASSERT_EQ(bar.buttons().size(), 5u);
  EXPECT_EQ(bar.buttons()[2]->imageFor(ui::ControlState::Normal).resourceName,
            "hometabs_icon_e_4n_select.jpg");
  EXPECT_EQ(bar.buttons()[1]->imageFor(ui::ControlState::Normal).resourceName, "b.png");
  EXPECT_EQ(bar.buttons()[4]->frame(), ui::Rect(256, 0, 64, 49));
  for (auto& b : bar.buttons())
    b->sendActions(ui::ControlEvent::TouchUpInside);
  EXPECT_EQ(recorder.calls, (std::vector<std::string>{"toNavMap", "showPlayerView", "putInHouse",
                                                      "shareMicBo", "showHotspotMap"}));
  WDRButtomView plain(ui::Rect(0, 0, 320, 49), {"收藏"}, {"c.png"}, 0);
  EXPECT_EQ(plain.buttons()[0]->imageFor(ui::ControlState::Normal).resourceName, "c.png");
}

}  // namespace
}  // namespace wandora::testing
