// A start behind a hotel's Wi-Fi login (every address answers with the login
// page and 200), then a start with real network, against the reference guide
// server on one data folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <string>

#include "app/AppScreens.h"
#include "core/WDRSysConfig.h"
#include "integration/GuideServerProcess.h"
#include "platform/HttpClient.h"
#include "platform/Log.h"
#include "platform/MediaSignature.h"
#include "platform/SystemServices.h"
#include "screens/common/AppContext.h"
#include "screens/common/AudioPlayerBar.h"
#include "screens/common/DownloadNotice.h"
#include "screens/common/ScreenArguments.h"
#include "screens/common/ScreenNames.h"
#include "screens/shell/WDRCustomTabbarController.h"
#include "screens/shell/wandora_iphoneAppDelegate.h"
#include "server/WDRAppCache.h"
#include "server/WDRHotspotService.h"
#include "ui/Alert.h"
#include "ui/NavigationController.h"
#include "ui/testing/Driver.h"

namespace wandora {
namespace {

namespace fs = std::filesystem;

const std::string kLoginPage = "<html><head><title>WLAN Login</title></head><body>登录</body></html>";

class CaptivePortalJourneyTest : public ::testing::Test {
 protected:
  CaptivePortalJourneyTest() {
    char folder[] = "/tmp/wandora-portal-XXXXXX";
    if (mkdtemp(folder) == nullptr) throw std::runtime_error("mkdtemp");
    serverData_ = folder;
    registerAppScreens(appContext.registry());
    auto& c = test.context();
    c.services["processExit"] = std::make_shared<platform::RecordingProcessExit>();
    c.services["urlOpener"] = std::make_shared<platform::RecordingUrlOpener>();
  }
  ~CaptivePortalJourneyTest() override {
    driver.settle();
    nav.reset();
    app.reset();
    std::error_code ignored;
    fs::remove_all(serverData_, ignored);
  }

  void pointAt(const testing::GuideServerProcess& server) {
    auto& c = test.context();
    c.configOverrides[WDRSysConfig::kWebApiKey] = server.api();
    c.configOverrides[WDRSysConfig::kWebSiteKey] = server.site();
    c.configOverrides[WDRSysConfig::kWebDimgKey] = server.dimg();
  }
  void launch() {
    nav.reset();
    app.reset();
    WDRAppCache::clearCache();
    app = std::make_unique<wandora_iphoneAppDelegate>(appContext);
    app->didFinishLaunching();
    driver.settle();
  }
  ui::ViewController* top() { return app->navController()->topViewController(); }
  // What the alerts on screen said; each is answered with its first button.
  std::vector<std::string> answerAlerts() {
    std::vector<std::string> said;
    for (int i = 0; i < 5 && driver.alert(); ++i) {
      said.push_back(driver.alert()->title() + " / " + driver.alert()->message());
      driver.pressAlertButton(0);
      driver.settle();
    }
    return said;
  }
  // The hotspot detail over the window, as a tap on a list row opens it,
  // and its commentary button pressed.
  void pressCommentaryOf(const WDRHotspot& hotspot) {
    HotspotArguments args;
    args.hotspot = hotspot;
    nav = std::make_shared<ui::NavigationController>(std::make_shared<ui::ViewController>());
    driver.window().setRootViewController(nav);
    nav->pushViewController(appContext.registry().make(screens::kHotspotsInfo, args), false);
    driver.settle();
    driver.tapText("讲解");
    driver.settle();
  }
  static std::set<std::string> namesIn(const fs::path& folder) {
    std::set<std::string> names;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec))
      if (entry.is_regular_file()) names.insert(entry.path().filename().string());
    return names;
  }
  static void emptyFolder(const fs::path& folder) {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec))
      fs::remove_all(entry.path(), ec);
  }
  // Files of the data area that are web pages.
  static std::vector<std::string> htmlFilesIn(const fs::path& area) {
    std::vector<std::string> found;
    std::error_code ec;
    for (const auto& entry : fs::recursive_directory_iterator(area, ec)) {
      if (!entry.is_regular_file()) continue;
      const auto what = platform::describeContent(platform::readHead(entry.path()));
      if (what == "an HTML page" || what == "markup (HTML or XML)") found.push_back(entry.path().string());
    }
    return found;
  }

  fs::path serverData_;
  platform::testing::TestContext test;
  ui::testing::Driver driver{test};
  AppContext appContext;
  std::unique_ptr<wandora_iphoneAppDelegate> app;
  std::shared_ptr<ui::NavigationController> nav;
};

// The server's switch: every answer but the admin switches is the login
// page with 200, whatever was asked for and however.
TEST_F(CaptivePortalJourneyTest, ThePortalSwitchAnswersEveryRequestWithItsLoginPage) {
  testing::GuideServerProcess hotel({"--fault", "portal"}, serverData_.string());
  platform::CurlHttpClient http;
  auto isLoginPage = [](const platform::HttpResponse& answer) {
    return answer.status == 200 && answer.body.find("<html>") == 0 &&
           answer.header("content-type").value_or("").find("text/html") == 0;
  };
  EXPECT_TRUE(isLoginPage(http.post(hotel.api() + "city!jsonList.action", "t=1", 5)));
  EXPECT_TRUE(isLoginPage(http.get(hotel.site() + "api/hangzhou.zip", 5)));
  EXPECT_TRUE(isLoginPage(http.get(hotel.dimg() + "no/such/picture.jpg", 5)));
  platform::HttpRequest ranged;
  ranged.url = hotel.site() + "audio/hotspot_1003.mp3";
  ranged.headers = {{"Range", "bytes=100-"}};
  EXPECT_TRUE(isLoginPage(http.send(ranged)));
  // The switch itself stays reachable: with the portal off, answers are JSON again.
  EXPECT_EQ(http.post(hotel.base() + "admin/clear", "", 5).body, "ok");
  const auto answer = http.post(hotel.api() + "city!jsonList.action", "t=1", 5);
  EXPECT_EQ(answer.status, 200);
  EXPECT_EQ(answer.body.rfind("{", 0), 0u) << answer.body.substr(0, 80);
}

TEST_F(CaptivePortalJourneyTest, AStartBehindAWifiLoginKeepsNothingAndTheNextStartGetsEverythingRight) {
  const fs::path images = WDRSysConfig::getImageForderPath();
  const fs::path audio = WDRSysConfig::getAudioFolderPath();
  WDRHotspot leifengta;
  std::set<std::string> pictures;
  {
    // At home the traveller chose Hangzhou: the pictures the home screen
    // shows are known. The cache is then emptied, as on a first start.
    testing::GuideServerProcess home({}, serverData_.string());
    pointAt(home);
    launch();
    answerAlerts();
    driver.tapText("杭州");
    driver.settle();
    ASSERT_NE(dynamic_cast<WDRCustomTabbarController*>(top()), nullptr);
    auto found = WDRHotspotService::getHotspotById(1003);
    ASSERT_TRUE(found && found->audioPath) << "the demo's 雷峰塔 has a commentary";
    leifengta = *found;
    // The pictures a start shows on the home screen.
    app.reset();
    emptyFolder(images);
    launch();
    answerAlerts();
    ASSERT_NE(dynamic_cast<WDRCustomTabbarController*>(top()), nullptr);
    pictures = namesIn(images);
    ASSERT_GE(pictures.size(), 3u) << "the home screen shows pictures";
    app.reset();
    emptyFolder(images);
    emptyFolder(audio);
  }
  const fs::path commentary = audio / fs::path(*leifengta.audioPath).filename();

  {
    // In the hotel, behind its Wi-Fi login.
    testing::GuideServerProcess hotel({"--fault", "portal"}, serverData_.string());
    pointAt(hotel);
    launch();
    const auto startAlerts = answerAlerts();
    ASSERT_NE(dynamic_cast<WDRCustomTabbarController*>(top()), nullptr) << "the guide opens from the store";
    EXPECT_TRUE(namesIn(images).empty()) << "no login page is kept as a picture";
    pressCommentaryOf(leifengta);
    EXPECT_NE(driver.findByText(download_notice::kUnexpectedAnswer), nullptr)
        << "the user is told the network did not answer as expected";
    EXPECT_EQ(driver.findKind<AudioPlayerBar>(), nullptr);
    EXPECT_FALSE(fs::exists(commentary));
    for (const auto& said : startAlerts) {
      EXPECT_EQ(said.find("损坏"), std::string::npos) << said;
      EXPECT_EQ(said.find("失败"), std::string::npos) << said;
    }
    EXPECT_EQ(driver.alert(), nullptr) << "no alert blames the city or the file";
    EXPECT_EQ(htmlFilesIn(WDRSysConfig::getDocumentsPath()), std::vector<std::string>{});
    driver.advance(5);
    driver.settle();
  }

  // What an older version kept behind such a login: the page under a
  // picture's and a commentary's name.
  std::ofstream(images / *pictures.begin()) << kLoginPage;
  std::ofstream(commentary) << kLoginPage;

  {
    // Back with real network.
    testing::GuideServerProcess plain({}, serverData_.string());
    pointAt(plain);
    platform::LogCapture log;
    launch();
    answerAlerts();
    ASSERT_NE(dynamic_cast<WDRCustomTabbarController*>(top()), nullptr);
    for (const auto& name : pictures) {
      SCOPED_TRACE(name);
      ASSERT_TRUE(fs::exists(images / name));
      EXPECT_EQ(platform::unexpectedContent(images / name, platform::ExpectedContent::kPicture,
                                            platform::ContentCheck::kDecode),
                std::nullopt);
    }
    pressCommentaryOf(leifengta);
    ASSERT_NE(driver.findKind<AudioPlayerBar>(), nullptr);
    EXPECT_TRUE(driver.findKind<AudioPlayerBar>()->isPlaying());
    EXPECT_EQ(platform::unexpectedContent(commentary, platform::ExpectedContent::kAudio,
                                          platform::ContentCheck::kDecode),
              std::nullopt);
    EXPECT_EQ(htmlFilesIn(WDRSysConfig::getDocumentsPath()), std::vector<std::string>{});
    // The figures of the start's check, for the record.
    for (const auto& line : log.lines())
      if (line.find("media check:") != std::string::npos) std::cout << line << "\n";
    EXPECT_TRUE(log.contains("media check:"));
  }
}

}  // namespace
}  // namespace wandora
