#include <any>
#include <filesystem>
#include <map>
#include <memory>

#include "screens/common/ScreenNames.h"
#include "screens/common/WDRButtomView.h"
#include "screens/guide/GuideFixture.h"
#include "screens/guide/WDRNoteMoreImgViewController.h"
#include "server/WDRAppCache.h"
#include "server/WDRMember.h"
#include "ui/Button.h"
#include "ui/FontMetrics.h"
#include "ui/NotificationCenter.h"
#include "ui/ScreenHelpers.h"
#include "ui/Window.h"

namespace wandora::testing {
namespace {

// The note screen's action bar, share menu, page commands and keyboard.
struct NoteActionsTest : GuideFixture {
  std::shared_ptr<ui::NavigationController> nav;
  std::vector<std::pair<std::int32_t, std::int32_t>> toggled;
  std::vector<std::int32_t> looked;
  bool favourite = false;

  NoteActionsTest() {
    auto& s = appContext.services<GuideServices>();
    s.commentPage = [](int, int, std::int64_t, int) { return std::optional<std::string>("{\"list\":[]}"); };
    s.fetchPicture = [](const std::string&) { return std::string(); };
    s.isInHouse = [this](std::int32_t, std::int32_t) { return favourite; };
    s.putInHouse = [this](std::int32_t channel, std::int32_t member) {
      toggled.emplace_back(channel, member);
      favourite = !favourite;
      return favourite;
    };
    s.hotspotById = [this](std::int32_t id) -> std::optional<WDRHotspot> {
      looked.push_back(id);
      WDRHotspot h;
      h.hotspotId = id;
      h.hotspotName = "断桥残雪";
      return h;
    };
  }
  void open(std::int32_t hotspotId, bool isFavor) {
    NoteArguments args;
    args.note.noteId = 503;
    args.note.channelId = 40503;
    args.note.title = "灵隐与龙井";
    args.note.isMoreImg = 0;
    args.note.hotspotId = hotspotId;
    args.isFavor = isFavor;
    nav = showInNavigation(appContext.registry().make(screens::kNoteMoreImg, args));
    driver.finishLoad(web());
    driver.settle();
  }
  WDRButtomView& bar() { return *driver.findKind<WDRButtomView>(); }
};

TEST_F(NoteActionsTest, TheBarOffersWhatTheNoteAndItsOpenerAllow) {
  struct Case {
    std::int32_t hotspotId;
    bool isFavor;
    std::vector<std::string> titles;
  } cases[] = {
      {1004, false, {"导航", "位置", "收藏", "分享"}},
      {1004, true, {"导航", "位置", "分享"}},
      {0, false, {"收藏", "分享"}},
      {0, true, {"分享"}},
  };
  for (const auto& c : cases) {
    open(c.hotspotId, c.isFavor);
    EXPECT_EQ(bar().titleArray(), c.titles) << c.hotspotId << "/" << c.isFavor;
    EXPECT_EQ(bar().frame(), ui::Rect(0, 370, 320, 50));
  }
  EXPECT_EQ(bar().imageArray(), std::vector<std::string>{"hometabs_icon_e_5n.png"});
}

TEST_F(NoteActionsTest, TheFavouriteButtonTogglesTheNotesChannel) {
  open(0, false);
  EXPECT_EQ(bar().housed(), 0);
  driver.tapText("收藏");
  ASSERT_EQ(toggled.size(), 1u);
  EXPECT_EQ(toggled[0], (std::pair<std::int32_t, std::int32_t>{40503, 0}));
  EXPECT_NE(driver.findByImage(WDRButtomView::kHousedImage), nullptr);
  // Rebuilt on the next appearance, the bar shows it as a favourite.
  nav->pushViewController(std::make_shared<ui::ViewController>(), false);
  nav->popViewController(false);
  driver.settle();
  EXPECT_EQ(bar().housed(), 1);
}

TEST_F(NoteActionsTest, AfterALogOutTheFavouriteButtonActsForNobody) {
  // The log-in is kept in the store.
  std::filesystem::create_directories(WDRSysConfig::getDocumentsPath());
  ASSERT_TRUE(WDRSysConfig::initDataBase());
  WDRAppCache::setMemberFetcher([](std::int64_t id) {
    auto m = std::make_shared<WDRMember>();
    m->memberId = static_cast<std::int32_t>(id);
    return m;
  });
  WDRAppCache::changeCurrentMember(77);
  open(0, false);
  driver.tapText("收藏");
  driver.tapText("收藏");
  ASSERT_EQ(toggled.size(), 2u);
  EXPECT_EQ(toggled[0].second, 77);
  toggled.clear();
  WDRAppCache::logout();
  // Back on the note after the log-out (made on another tab).
  nav->pushViewController(std::make_shared<ui::ViewController>(), false);
  nav->popViewController(false);
  driver.settle();
  driver.tapText("收藏");
  ASSERT_EQ(toggled.size(), 1u);
  EXPECT_EQ(toggled[0], (std::pair<std::int32_t, std::int32_t>{40503, 0}));
}

// After a restart the member's record is not known yet: showing the note does
// not wait for the server to give it.
TEST_F(NoteActionsTest, TheNoteActsForTheStoredMemberWithoutAskingTheServer) {
  std::filesystem::create_directories(WDRSysConfig::getDocumentsPath());
  ASSERT_TRUE(WDRSysConfig::initDataBase());
  WDRAppCache::setStoreCacheValue(std::string("77"), std::string(WDRAppCache::kStoreMemberIdKey));
  WDRAppCache::clearCache();
  int fetched = 0;
  WDRAppCache::setMemberFetcher([&fetched](std::int64_t) -> std::shared_ptr<WDRMember> {
    ++fetched;
    return nullptr;  // the server does not answer
  });
  std::vector<WDRComment> sent;
  appContext.services<GuideServices>().addComment = [&sent](const WDRComment& comment) {
    sent.push_back(comment);
    return true;
  };
  open(0, false);
  driver.tapText("收藏");
  ASSERT_EQ(toggled.size(), 1u);
  EXPECT_EQ(toggled[0], (std::pair<std::int32_t, std::int32_t>{40503, 77}));
  // A comment goes out under the stored member too, not refused as if
  // nobody were logged in.
  EXPECT_TRUE(driver.navigateFrame(web(), "data:text/plain,wandora!addComment?content=好&level=5"));
  driver.settle();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].member.memberId, 77);
  EXPECT_EQ(fetched, 0);
}

TEST_F(NoteActionsTest, RouteAndMapLookTheHotspotUpRouteOnlyOnline) {
  open(1004, false);
  driver.tapText("位置");
  driver.settle();
  EXPECT_EQ(looked, std::vector<std::int32_t>{1004});
  EXPECT_EQ(nav->viewControllers().size(), 2u);
  nav->popViewController(false);
  driver.settle();

  test.reachability().setReachable(false);
  driver.tapText("导航");
  driver.settle();
  ASSERT_NE(driver.alert(), nullptr);
  EXPECT_EQ(driver.alert()->message(), "你的网络未链接");
  driver.pressAlertButton("确定");
  EXPECT_EQ(looked.size(), 1u);
}

TEST_F(NoteActionsTest, EachServiceOfTheShareMenuOpensItsSendScreenWithTheNote) {
  const std::pair<const char*, const char*> services[] = {
      {"分享到新浪", "新浪微博分享"}, {"分享到腾讯", "腾讯微博分享"}, {"分享到网易", "网易微博分享"}};
  for (const auto& [button, title] : services) {
    SCOPED_TRACE(button);
    open(0, false);
    if (!WDRNoteMoreImgViewController::shareMenuShown()) driver.tapText("分享");
    driver.tapText(button);
    ASSERT_EQ(nav->viewControllers().size(), 2u);
    EXPECT_EQ(nav->topViewController()->title(), title);
    driver.settle();
    // Back on the note, the menu is there again, still out.
    nav->popViewController(false);
    driver.settle();
    auto* again = driver.findByText(button);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->superview()->frame(), ui::Rect(232, 262, 85, 108));
  }
}

TEST_F(NoteActionsTest, TheShareMenusLabelsAreWholeOnTheScreen) {
  open(0, false);
  if (!WDRNoteMoreImgViewController::shareMenuShown()) driver.tapText("分享");
  for (const char* title : {"分享到新浪", "分享到腾讯", "分享到网易"}) {
    SCOPED_TRACE(title);
    auto* button = dynamic_cast<ui::Button*>(driver.findByText(title));
    ASSERT_NE(button, nullptr);
    const auto whole = button->frameInWindow();
    const auto menu = button->superview()->frameInWindow();
    // The window draws a view only inside the view around it and the screen.
    EXPECT_GE(whole.x(), menu.x());
    EXPECT_LE(whole.maxX(), menu.maxX());
    EXPECT_LE(menu.maxX(), ui::Window::kWidth);
    const auto& insets = button->titleEdgeInsets();
    EXPECT_LE(ui::FontMetrics::current().textWidth(title, button->titleFont()),
              whole.width() - insets.left - insets.right)
        << "the title fits beside the icon";
  }
}

TEST_F(NoteActionsTest, ShareMovesTheMenuInAndOutAndTheFlagOutlivesTheScreen) {
  open(0, false);
  ASSERT_NE(driver.findByText("分享到新浪"), nullptr);
  auto menuX = [this] { return driver.findByText("分享到新浪")->superview()->frame().x(); };
  const bool before = WDRNoteMoreImgViewController::shareMenuShown();
  EXPECT_EQ(menuX(), before ? 232 : 320);
  driver.tapText("分享");
  EXPECT_EQ(WDRNoteMoreImgViewController::shareMenuShown(), !before);
  EXPECT_EQ(menuX(), before ? 320 : 232);
  // Another note screen starts with the menu where the last one left it.
  open(0, true);
  EXPECT_EQ(menuX(), before ? 320 : 232);
  driver.tapText("分享");
  EXPECT_EQ(WDRNoteMoreImgViewController::shareMenuShown(), before);

  test.reachability().setReachable(false);
  driver.tapText("分享");
  ASSERT_NE(driver.alert(), nullptr);
  EXPECT_EQ(driver.alert()->message(), "你的网络未链接");
  EXPECT_EQ(WDRNoteMoreImgViewController::shareMenuShown(), before);
}

TEST_F(NoteActionsTest, CommentsAndSupplementsNeedAMemberAndTheRefusedLinkStays) {
  open(0, false);
  EXPECT_FALSE(driver.navigateFrame(web(), "data:text/plain,wandora!addComment?content=好&level=5"));
  ASSERT_NE(driver.alert(), nullptr);
  EXPECT_EQ(driver.alert()->message(), "您尚未登录,不能提交评论");
  driver.pressAlertButton("确定");
  driver.settle();
  EXPECT_EQ(nav->viewControllers().size(), 2u) << "the log-in view is opened";
  nav->popViewController(false);
  driver.settle();

  EXPECT_FALSE(driver.navigateFrame(web(), "data:text/plain,wandora!additional?content=补充"));
  ASSERT_NE(driver.alert(), nullptr);
  EXPECT_EQ(driver.alert()->message(), "您尚未登录,不能提交补充");
  driver.pressAlertButton("确定");
  driver.settle();
  EXPECT_EQ(nav->viewControllers().size(), 2u);
}

TEST_F(NoteActionsTest, ThePagesTelephoneButtonsAskBeforeDialling) {
  open(0, false);
  expectAskedBeforeDialling(
      *opened, [&] { driver.navigateFrame(web(), "data:text/plain,wandora!callPhone?phoneNo=057187969691"); },
      "057187969691");
  driver.navigateFrame(web(), "data:text/plain,wandora!callPhone?phoneNo=123");
  EXPECT_EQ(driver.alert(), nullptr) << "a text that is not a number is not offered for dialling";
}

TEST_F(NoteActionsTest, TheKeyboardLiftsTheNoteAndLetsItDownAgain) {
  open(0, false);
  auto* upper = web().superview();
  ASSERT_NE(upper, nullptr);
  std::map<std::string, std::any> info{{ui::kKeyboardFrameKey, ui::Rect(0, 264, 320, 216)}};
  ui::NotificationCenter::defaultCenter().post(ui::kKeyboardDidShowNotification, nullptr, info);
  EXPECT_EQ(upper->frame(), ui::Rect(0, 110 - 216, 320, 373));
  ui::NotificationCenter::defaultCenter().post(ui::kKeyboardDidHideNotification);
  EXPECT_EQ(upper->frame().y(), 0);

  // Once the screen has gone, the keyboard no longer moves it.
  nav->pushViewController(std::make_shared<ui::ViewController>(), false);
  driver.settle();
  ui::NotificationCenter::defaultCenter().post(ui::kKeyboardDidShowNotification, nullptr, info);
  EXPECT_EQ(upper->frame().y(), 0);
}

}  // namespace
}  // namespace wandora::testing
