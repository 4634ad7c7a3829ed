/*
 * Drives the shell's more-info screen through the UI test driver. Each test builds a
 * WDRMoreInfoController inside a navigation controller, makes it the window's root, taps rows by
 * their visible text and answers the alerts that follow. The fixture prepares the store and makes
 * city 3 current before any screen exists, so clearing and the settings screens are checked
 * against a store that already has a chosen city. Results are read back from the views, the app
 * cache, the city DAO, the preferences, and the URLs and exit statuses the fixture records.
 */
#include "screens/shell/ShellFixture.h"
#include "screens/shell/WDRAboutUsController.h"
#include "screens/shell/WDRMoreInfoController.h"
#include "screens/shell/WDRSystemSetController.h"
#include "screens/shell/WDRTravelModeController.h"
#include "store/dao/WDRAppStoreDao.h"
#include "ui/ImageView.h"
#include "ui/ScreenHelpers.h"
#include "ui/Switch.h"
#include "ui/TableViewCell.h"

namespace wandora::testing {
namespace {

// Fixture that keeps the navigation controller and the more-info controller alive for the whole
// test, so views found through the driver stay owned.
struct MoreInfoTest : ShellFixture {
  std::shared_ptr<ui::NavigationController> main;
  std::shared_ptr<WDRMoreInfoController> more;

  MoreInfoTest() {
    // The store is prepared and city 3 made current before open() runs, so the screen is built
    // against a chosen city and clearing has one to keep.
    prepareStore();
    WDRCityDao().insert(makeCity(3, "上海", "shanghai", 31.23, 121.47, 1, 1));
    WDRAppCache::changeCurrentCity(3);
  }

  void open() {
    // The controller is built on each call, after the constructor's store setup; settle() lets
    // layout and pending work finish before a test looks at views.
    more = std::make_shared<WDRMoreInfoController>(appContext);
    main = std::make_shared<ui::NavigationController>(more);
    driver.window().setRootViewController(main);
    driver.settle();
  }

  // The three account pictures of the "微博账户" row, left to right.
  std::vector<std::string> iconNames() {
    // Climbs from the label to its enclosing table cell. If no cell is found, the list stays
    // empty. The 32-point width is what singles out the icons among the row's subviews.
    auto* row = driver.findByText("微博账户");
    while (row && !dynamic_cast<ui::TableViewCell*>(row))
      row = row->superview();
    std::vector<std::string> names;
    if (!row) return names;
    for (auto* v :
         driver.findAll([&](ui::View& v) { return v.isDescendantOf(row) && v.frame().width() == 32; }))
      if (auto* icon = dynamic_cast<ui::ImageView*>(v)) names.push_back(icon->image().resourceName);
    return names;
  }
  // The switch of a settings row.
  ui::Switch& switchOf(const std::string& label) {
    // Same climb as iconNames(). A missing row or switch throws, so the test fails with the row's
    // label instead of dereferencing null.
    auto* row = driver.findByText(label);
    while (row && !dynamic_cast<ui::TableViewCell*>(row))
      row = row->superview();
    auto* found =
        row ? driver.find([&](ui::View& v) { return v.isDescendantOf(row) && dynamic_cast<ui::Switch*>(&v); })
            : nullptr;
    if (!found) throw std::runtime_error("no switch in row " + label);
    return static_cast<ui::Switch&>(*found);
  }
};

TEST_F(MoreInfoTest, TheMicroblogIconsAreWholeInsideTheirRow) {
  open();
  auto* row = driver.findByText("微博账户");
  while (row && !dynamic_cast<ui::TableViewCell*>(row))
    row = row->superview();
  ASSERT_NE(row, nullptr);
  const auto icons = driver.findAll([&](ui::View& v) {
    return v.isDescendantOf(row) && dynamic_cast<ui::ImageView*>(&v) && v.frame().width() == 32;
  });
  // Exactly three 32-point images are expected in the row; with fewer, the clipping loop below
  // would check too little.
  ASSERT_EQ(icons.size(), 3u);
  for (auto* icon : icons) {
    const auto whole = icon->frameInWindow();
    // The window draws a view only inside each of the views around it.
    for (auto* around = icon->superview(); around; around = around->superview()) {
      const auto room = around->frameInWindow();
      EXPECT_TRUE(whole.x() >= room.x() && whole.maxX() <= room.maxX() && whole.y() >= room.y() &&
                  whole.maxY() <= room.maxY())
          << "icon at x " << icon->frame().x() << " cut by a " << around->className();
      if (around == row) break;
    }
  }
  // The last icon starts at x 245; with its width of 32 it ends at 277 within its parent.
  EXPECT_EQ(icons.back()->frame().x(), 245);
}

TEST_F(MoreInfoTest, ClearingKeepsCityAndMicroblogAccountsButDropsOtherStoreValues) {
  WDRAppCache::setStoreCacheValue("新浪用户", std::string("SINA_WEIBO_KEY"));
  WDRAppCache::setStoreCacheValue("腾讯用户", std::string("QQ_WEIBO_KEY"));
  WDRAppCache::setStoreCacheValue("qq-id", std::string("QQ_WEIBO_ID"));
  WDRAppCache::setStoreCacheValue("42", std::string(WDRAppCache::kStoreMemberIdKey));
  open();
  // The icon names are checked both before and after clearing; matching lists show the row still
  // reflects the kept accounts.
  EXPECT_EQ(iconNames(), (std::vector<std::string>{"sina_btn.png", "weiboicon32.png", "wy_btngray.png"}));
  driver.tapText("清除缓存");
  ASSERT_NE(driver.alert(), nullptr);
  EXPECT_EQ(driver.alert()->message(), "是否清除漫途客的缓存?");
  driver.pressAlertButton("确定");
  driver.settle();
  ASSERT_NE(driver.alert(), nullptr);
  EXPECT_EQ(driver.alert()->message(), "缓存清除成功");
  EXPECT_EQ(iconNames(), (std::vector<std::string>{"sina_btn.png", "weiboicon32.png", "wy_btngray.png"}));
  ASSERT_TRUE(WDRAppCache::getCurrentCity());
  EXPECT_EQ(WDRAppCache::getCurrentCity()->cityId, 3);
  // What the next start sees.
  WDRAppCache::initStoreCache();
  EXPECT_EQ(WDRAppCache::getStoreCacheValue("SINA_WEIBO_KEY"), "新浪用户");
  EXPECT_EQ(WDRAppCache::getStoreCacheValue("QQ_WEIBO_ID"), "qq-id");
  EXPECT_EQ(WDRAppCache::getStoreCacheValue(WDRAppCache::kStoreCityIdKey), "3");
  // The member id stored as "42" must be gone: absent, not merely empty.
  EXPECT_FALSE(WDRAppCache::getStoreCacheValue(WDRAppCache::kStoreMemberIdKey));
  // The city stays installable (its row is kept, download mark reset).
  auto city = WDRCityDao().getCity(3);
  ASSERT_TRUE(city);
  EXPECT_EQ(city->isDownload, 0);
}

TEST_F(MoreInfoTest, ClearingThatClearedNothingSaysSo) {
  // The clearing rolled back (the store stayed busy or a write failed).
  int clearings = 0;
  // Replaces the clearing service with one that counts its calls and reports failure, so the
  // screen's failure path runs.
  appContext.services<ShellServices>().clearLocalData = [&clearings](const std::vector<std::string>&) {
    ++clearings;
    return false;
  };
  open();
  driver.tapText("清除缓存");
  driver.pressAlertButton("确定");
  driver.settle();
  EXPECT_EQ(clearings, 1);
  // The wait view must be taken down on failure too; otherwise it would cover the screen.
  EXPECT_EQ(ui::currentWaitView(), nullptr);
  ASSERT_NE(driver.alert(), nullptr);
  EXPECT_EQ(driver.alert()->message(), "缓存清除失败，请稍后再试");
  ASSERT_EQ(driver.alert()->numberOfButtons(), 1);
  EXPECT_EQ(driver.alert()->buttonTitleAt(0), "确定");
}

// One version-check scenario. "running" becomes CFBundleVersion. "answer" is what the version
// query returns, and std::nullopt means no answer at all.
struct CheckCase {
  const char* running;
  std::optional<std::vector<std::string>> answer;
  const char* expected;  // message shown, "" for none
};

// Joins the more-info fixture with gtest's parameter interface, so every CheckCase runs against a
// freshly opened screen.
class MoreVersionTest : public MoreInfoTest, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(MoreVersionTest, VersionCheck) {
  const auto& c = GetParam();
  // The override and versionAnswer are set before open(), so the screen sees them from its first
  // check.
  test.context().configOverrides["CFBundleVersion"] = c.running;
  versionAnswer = c.answer;
  open();
  driver.tapText("检查更新");
  driver.settle();
  EXPECT_EQ(ui::currentWaitView(), nullptr);
  // An empty expected message means the check must end silently. In both cases the wait view must
  // already be gone.
  if (std::string(c.expected).empty()) {
    EXPECT_EQ(driver.alert(), nullptr);
  } else {
    ASSERT_NE(driver.alert(), nullptr);
    EXPECT_EQ(driver.alert()->message(), c.expected);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MoreVersionTest,
    ::testing::Values(CheckCase{"1.2.1", std::vector<std::string>{"1.3", "d"}, "当前版本为最新版本"},
                      CheckCase{"1.2.1", std::vector<std::string>{"1.2.2", "更快"}, "更快，是否下载最新版本"},
                      CheckCase{"1.2.1", std::nullopt, ""}));

TEST_F(MoreInfoTest, VersionCheckOfflineDoesNothing) {
  versionAnswer = std::vector<std::string>{"9.9", "d"};
  open();
  // Reachability is switched off after the screen is open. Even an answer offering 9.9 must then
  // produce no alert.
  test.reachability().setReachable(false);
  driver.tapText("检查更新");
  driver.settle();
  EXPECT_EQ(driver.alert(), nullptr);
}

TEST_F(MoreInfoTest, QuitEndsTheProcessAndRatingOpensTheReviewPage) {
  open();
  driver.tapText("给我点评");
  ASSERT_NE(driver.alert(), nullptr);
  EXPECT_EQ(driver.alert()->message(), "是否跳转到APP STORE为本软件点评?");
  driver.pressAlertButton("确定");
  // Confirming the rating opens exactly one URL, and that URL contains "review".
  ASSERT_EQ(opened->urls().size(), 1u);
  EXPECT_NE(opened->urls()[0].find("review"), std::string::npos);
  driver.tapText("退 出");
  // Quitting records a single exit status of 0.
  EXPECT_EQ(exits->statuses(), std::vector<int>{0});
}

TEST_F(MoreInfoTest, SettingsShowStoredPreferencesAndStoreSwitchesAtOnce) {
  open();
  driver.tapText("系统设置");
  // advance(1) runs the push animation for one second so the settings controller becomes the top
  // controller.
  driver.advance(1);
  auto* settings = dynamic_cast<WDRSystemSetController*>(main->topViewController());
  ASSERT_NE(settings, nullptr);
  EXPECT_TRUE(switchOf("自动播放音频").isOn());  // never stored: on
  EXPECT_FALSE(switchOf("智能省电模式").isOn());
  driver.tap(switchOf("智能省电模式"));
  // Preferences are written as soon as a switch is tapped, with no save step. The stored JSON
  // value is the switch's new state.
  EXPECT_EQ(test.context().preferences->value("elec_preference"), nlohmann::json(true));
  driver.tap(switchOf("自动播放音频"));
  EXPECT_EQ(test.context().preferences->value("autoplay_prefenrence"), nlohmann::json(false));

  driver.tapText("行进模式");
  driver.advance(1);
  auto* mode = dynamic_cast<WDRTravelModeController*>(main->topViewController());
  ASSERT_NE(mode, nullptr);
  EXPECT_EQ(mode->title(), "行进模式");
  auto& modes = *driver.findKind<ui::TableView>();
  // Row 0 starts without a checkmark; the stored mode is not that row.
  EXPECT_EQ(modes.cellForRow(ui::IndexPath{0, 0})->accessoryType(), ui::Accessory::None);
  driver.selectRow(modes, ui::IndexPath{0, 1});
  // Choosing row 1 stores its text "行车" as the travel mode and moves the checkmark to that row.
  EXPECT_EQ(test.context().preferences->value("travelmode_preference"), nlohmann::json("行车"));
  EXPECT_EQ(modes.cellForRow(ui::IndexPath{0, 1})->accessoryType(), ui::Accessory::Checkmark);
  main->popViewController(false);
  driver.settle();
  // Popping back without animation must redraw the settings row with the mode just chosen.
  EXPECT_NE(driver.findByText("行车"), nullptr) << "the settings show the chosen mode";
}

TEST_F(MoreInfoTest, AboutLinesStandOutAndTheHotlineAsksBeforeDialling) {
  open();
  driver.tapText("关于我们");
  driver.advance(1);
  auto* about = dynamic_cast<WDRAboutUsController*>(main->topViewController());
  ASSERT_NE(about, nullptr);
  EXPECT_EQ(about->versionLine().text(), "版本号：1.3");
  // The tappable lines are dark enough to read on the light background.
  for (ui::Button* line : {&about->siteLine(), &about->hotlineLine()}) {
    const ui::Color c = line->currentTitleColor();
    // 0.2126, 0.7152 and 0.0722 are the standard relative-luminance weights. Pure blue (0, 0, 1)
    // gives 0.0722 and passes; a grey of 0.7 in each channel gives 0.7 and fails.
    EXPECT_LT(0.2126 * c.red + 0.7152 * c.green + 0.0722 * c.blue, 0.6) << line->currentTitle();
  }
  driver.tap(about->hotlineLine());
  // Tapping the hotline opens nothing until the alert showing the number is confirmed with "呼叫".
  // Then it opens "tel:" followed by the number.
  EXPECT_TRUE(opened->urls().empty());
  ASSERT_NE(driver.alert(), nullptr);
  EXPECT_EQ(driver.alert()->message(), WDRAboutUsController::hotline());
  driver.pressAlertButton("呼叫");
  EXPECT_EQ(opened->urls(), std::vector<std::string>{"tel:" + WDRAboutUsController::hotline()});
}

}  // namespace
}  // namespace wandora::testing
