// The guide's reading screens against the reference guide server's demo.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "app/AppScreens.h"
#include "core/WDRSysConfig.h"
#include "integration/GuideServerProcess.h"
#include "platform/SystemServices.h"
#include "screens/common/AppContext.h"
#include "screens/common/HomePage.h"
#include "screens/common/ScreenNames.h"
#include "screens/guide/GuideServices.h"
#include "screens/guide/WDRNoteMoreImgViewController.h"
#include "screens/guide/WDRPhotoViewController.h"
#include "screens/guide/WDRSpecMesInfoController.h"
#include "server/WDRNoteService.h"
#include "ui/CoverFlow.h"
#include "ui/NavigationController.h"
#include "ui/ScrollView.h"
#include "ui/WebView.h"
#include "ui/testing/Driver.h"

namespace wandora {
namespace {

// One server process is shared by every test in the suite: it is created before the first test and
// deleted after the last. Each test gets its own test context, driver and app context.
class GuideIntegrationTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { server_ = new testing::GuideServerProcess(); }
  static void TearDownTestSuite() {
    delete server_;
    server_ = nullptr;
  }

  // Registers the app's screens, points the three web addresses at the shared server, and installs
  // a RecordingUrlOpener as "urlOpener". Guide services get a fixed city 261 and a content-view
  // recorder that does nothing.
  GuideIntegrationTest() {
    registerAppScreens(appContext.registry());
    auto& c = test.context();
    c.configOverrides[WDRSysConfig::kWebApiKey] = server_->api();
    c.configOverrides[WDRSysConfig::kWebSiteKey] = server_->site();
    c.configOverrides[WDRSysConfig::kWebDimgKey] = server_->dimg();
    c.services["urlOpener"] = std::make_shared<platform::RecordingUrlOpener>();
    // The current city as the home screen would have it; everything else is
    // the real services talking to the server.
    auto city = std::make_shared<WDRCity>();
    city->cityId = 261;
    city->cityName = "杭州";
    appContext.services<GuideServices>().currentCity = [city] {
      return std::shared_ptr<const WDRCity>(city);
    };
    appContext.services<GuideServices>().recordContentView = [](int, std::int32_t) {};
  }

  // Returns the last web view in the driver's search results and throws when there is none, so a
  // call before any page has loaded fails loudly.
  ui::WebView& web() {
    auto all = driver.findAll([](ui::View& v) { return dynamic_cast<ui::WebView*>(&v) != nullptr; });
    if (all.empty()) throw std::runtime_error("no web view");
    return static_cast<ui::WebView&>(*all.back());
  }
  // Waits for the worker's answer from the server.
  void settleServer() {
    // Fifty settles with 20 ms sleeps between them give about a second of wall time for worker
    // threads to get the server's replies. The final settle handles whatever arrived during the
    // last sleep.
    for (int i = 0; i < 50; ++i) {
      driver.settle();
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    driver.settle();
  }

  static testing::GuideServerProcess* server_;
  platform::testing::TestContext test;
  ui::testing::Driver driver{test};
  AppContext appContext;
};

testing::GuideServerProcess* GuideIntegrationTest::server_ = nullptr;

TEST_F(GuideIntegrationTest, TravelNewsToASpecialMessageThenAPictureNoteToItsThirdPicture) {
  auto home = std::make_shared<ui::ViewController>();
  auto nav = std::make_shared<ui::NavigationController>(home);
  driver.window().setRootViewController(nav);
  driver.settle();
  ScreenArguments args;
  args.opener = home.get();
  // Builds the city info page the way the home screen embeds it: its view is a child of the home
  // view and sized to fill it, and pageWillShow starts its loading.
  auto page = appContext.registry().make(screens::kCityInfo, args);
  page->view()->setFrame(home->view()->bounds());
  home->view()->addSubview(page->view());
  dynamic_cast<HomePage&>(*page).pageWillShow();
  driver.settle();
  // Reports the page's web view as loaded; the screen's list request to the server follows, hence
  // the wait.
  driver.finishLoad(web());
  settleServer();
  std::string list;
  // Keeps the last getSMList script, so a later refresh of the list is what gets checked.
  for (const auto& script : web().evaluatedScripts())
    if (script.starts_with("getSMList(")) list = script;
  ASSERT_NE(list.find("西湖音乐喷泉夏季加场"), std::string::npos) << list;
  // Position in the script text stands for list order: the recommended message must come before
  // the other one.
  ASSERT_LT(list.find("西湖音乐喷泉夏季加场"), list.find("灵隐寺春节祈福限流")) << "recommended first";

  // The page's link to message 601 is expected to be declined as a frame navigation and instead to
  // push the info screen checked next.
  EXPECT_FALSE(driver.navigateFrame(web(), "data:text/plain,wandora!showSM?id=601"));
  settleServer();
  ASSERT_NE(dynamic_cast<WDRSpecMesInfoController*>(nav->topViewController()), nullptr);
  driver.finishLoad(web());
  driver.settle();
  std::string shown;
  for (const auto& script : web().evaluatedScripts())
    if (script.starts_with("showSMInfo(")) shown = script;
  EXPECT_NE(shown.find("音乐喷泉每晚"), std::string::npos) << shown;

  driver.tapText("返回");
  driver.settle();
  EXPECT_EQ(nav->topViewController(), home.get());

  // A note with three pictures, opened as a channel list opens it, then its
  // third picture in the photo viewer.
  auto note = WDRNoteService::getNoteById(502);
  ASSERT_TRUE(note);
  ASSERT_EQ(note->imgArray.size(), 3u);
  NoteArguments noteArgs;
  noteArgs.opener = home.get();
  noteArgs.note = *note;
  nav->pushViewController(appContext.registry().make(screens::kNoteMoreImg, noteArgs), false);
  driver.settle();
  driver.finishLoad(web());
  settleServer();
  auto* strip = dynamic_cast<ui::CoverFlow*>(driver.findByClass("CoverFlow"));
  ASSERT_NE(strip, nullptr);
  // The first strip image must not be the bundled placeholder, which shows the server's pictures
  // were loaded.
  EXPECT_NE(strip->images()[0].resourceName, "img_none.jpg") << "the strip shows the server's pictures";
  // Tapping the strip presents the photo viewer modally rather than pushing it.
  driver.tap(*strip);
  driver.settle();
  auto* viewer = dynamic_cast<WDRPhotoViewController*>(nav->modalViewController());
  ASSERT_NE(viewer, nullptr);
  auto* pager = static_cast<ui::ScrollView*>(driver.find([](ui::View& v) {
    auto* scroll = dynamic_cast<ui::ScrollView*>(&v);
    return scroll && scroll->pagingEnabled;
  }));
  ASSERT_NE(pager, nullptr);
  // Finds the WDRImageScrollView under the pager whose horizontal span holds the middle of the
  // visible area. For example, with a width of 320 and an offset of 640 the middle is 800, which
  // selects the page spanning 640 to 960.
  auto pageInView = [&]() -> ui::View* {
    const double middle = pager->contentOffset().x + pager->bounds().width() / 2;
    return driver.find([&](ui::View& v) {
      return v.className() == std::string("WDRImageScrollView") && v.superview() == pager &&
             v.frame().x() <= middle && middle < v.frame().x() + v.frame().width();
    });
  };
  // Two drags of one page width each should leave the pager on page index 2, the third picture.
  for (int page = 0; page < 2; ++page) {
    driver.drag(*pageInView(), pager->bounds().width(), 0);
    driver.settle();
  }
  EXPECT_DOUBLE_EQ(pager->contentOffset().x, 2 * pager->bounds().width());
  // Gives the viewer time to download the third picture before its image view is inspected.
  settleServer();
  auto* third = pageInView();
  ASSERT_NE(third, nullptr);
  auto* picture = driver.find(
      [third](ui::View& v) { return v.superview() == third && dynamic_cast<ui::ImageView*>(&v) != nullptr; });
  ASSERT_NE(picture, nullptr);
  // The index in the file name counts from zero, so "_2_" is the note's third picture.
  EXPECT_NE(static_cast<ui::ImageView*>(picture)->image().file.find("note_502_2_b.jpg"), std::string::npos)
      << static_cast<ui::ImageView*>(picture)->image().file;
}

}  // namespace
}  // namespace wandora
