// The application started headless against the reference guide server.
#include <gtest/gtest.h>

#include "app/AppScreens.h"
#include "core/WDRSysConfig.h"
#include "integration/GuideServerProcess.h"
#include "platform/Log.h"
#include "platform/SystemServices.h"
#include "screens/common/AppContext.h"
#include "screens/shell/PortalController.h"
#include "screens/shell/WDRCustomTabbarController.h"
#include "screens/shell/WDRSelectCityController.h"
#include "screens/shell/wandora_iphoneAppDelegate.h"
#include "server/WDRAppCache.h"
#include "store/dao/WDRCityDao.h"
#include "store/dao/WDRColLoginDao.h"
#include "ui/NotificationCenter.h"
#include "ui/testing/Driver.h"

namespace wandora {
namespace {

class ShellIntegrationTest : public ::testing::Test {
 protected:
  // A server that offers a newer client than this one, for the update alert.
  static void SetUpTestSuite() {
    server_ = new testing::GuideServerProcess({"--advertise-version", "1.3.1"});
  }
  static void TearDownTestSuite() {
    delete server_;
    server_ = nullptr;
  }

  ShellIntegrationTest() {
    registerAppScreens(appContext.registry());
    auto& c = test.context();
    c.configOverrides[WDRSysConfig::kWebApiKey] = server_->api();
    c.configOverrides[WDRSysConfig::kWebSiteKey] = server_->site();
    c.configOverrides[WDRSysConfig::kWebDimgKey] = server_->dimg();
    c.services["processExit"] = exits;
    c.services["urlOpener"] = std::make_shared<platform::RecordingUrlOpener>();
  }
  ~ShellIntegrationTest() override {
    driver.settle();
    app.reset();
  }

  void launch() {
    app.reset();
    WDRAppCache::clearCache();
    app = std::make_unique<wandora_iphoneAppDelegate>(appContext);
    app->didFinishLaunching();
    driver.settle();
  }
  ui::ViewController* top() { return app->navController()->topViewController(); }

  static testing::GuideServerProcess* server_;
  platform::testing::TestContext test;
  ui::testing::Driver driver{test};
  std::shared_ptr<platform::RecordingProcessExit> exits = std::make_shared<platform::RecordingProcessExit>();
  AppContext appContext;
  std::unique_ptr<wandora_iphoneAppDelegate> app;
};

testing::GuideServerProcess* ShellIntegrationTest::server_ = nullptr;

TEST_F(ShellIntegrationTest, FirstLaunchChooseHangzhouThenLaterLaunchesOnlineAndOffline) {
  launch();
  EXPECT_TRUE(std::filesystem::exists(*WDRSysConfig::getDataFile()));
  auto* select = dynamic_cast<WDRSelectCityController*>(top());
  ASSERT_NE(select, nullptr);
  EXPECT_TRUE(select->isLogin());
  EXPECT_NE(std::find_if(app->portal()->view()->subviews().begin(), app->portal()->view()->subviews().end(),
                         [](auto& v) { return v->displayedText() == "初始化完成..."; }),
            app->portal()->view()->subviews().end());
  // The demo server offers a newer client, but the update reminder is off
  // until the traveller turns it on: nothing covers the first screen.
  EXPECT_EQ(driver.alert(), nullptr);
  // A launch was recorded and the server took it.
  EXPECT_TRUE(WDRColLoginDao().getNoSyncColLogins().empty());

  // The traveller taps Hangzhou among the recommended cities.
  driver.tapText("杭州");
  driver.settle();
  std::int32_t hangzhou = 0;
  for (const auto& city : WDRCityDao().getAllCitys())
    if (city.cityName == "杭州") hangzhou = city.cityId;
  ASSERT_NE(hangzhou, 0) << "the demo catalogue has Hangzhou";
  ASSERT_NE(dynamic_cast<WDRCustomTabbarController*>(top()), nullptr);
  EXPECT_EQ(WDRAppCache::getStoreCacheValue(WDRAppCache::kStoreCityIdKey), std::to_string(hangzhou));
  ASSERT_TRUE(WDRAppCache::getCurrentCity());
  EXPECT_EQ(WDRAppCache::getCurrentCity()->cityName, "杭州");

  // Later launch with network: the channel tree is refreshed and the frame opens.
  platform::LogCapture log;
  launch();
  auto* frame = dynamic_cast<WDRCustomTabbarController*>(top());
  ASSERT_NE(frame, nullptr);
  EXPECT_TRUE(log.contains("status UPDATE_CACHE"));
  EXPECT_TRUE(log.contains("status FINISH"));

  // Later launch offline: the microblog names go, the frame opens from the store.
  WDRAppCache::setStoreCacheValue("name", std::string("SINA_WEIBO_KEY"));
  test.reachability().setReachable(false);
  launch();
  frame = dynamic_cast<WDRCustomTabbarController*>(top());
  ASSERT_NE(frame, nullptr);
  EXPECT_FALSE(WDRAppCache::getStoreCacheValue("SINA_WEIBO_KEY"));
  ui::NotificationCenter::defaultCenter().post("HiddenTab");
  EXPECT_TRUE(frame->tabBarBtnArray()[0]->hidden());
  EXPECT_TRUE(exits->statuses().empty());
}

}  // namespace
}  // namespace wandora
