#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>

#include "packages/PackageFixture.h"
#include "packages/WDRPackService.h"
#include "platform/Log.h"
#include "screens/shell/PortalController.h"
#include "screens/shell/ShellFixture.h"
#include "screens/shell/WDRCustomTabbarController.h"
#include "screens/shell/WDRSelectCityController.h"
#include "store/dao/WDRColLoginDao.h"
#include "store/dao/WDRHotspotDao.h"
#include "ui/NotificationCenter.h"

namespace wandora::testing {
namespace {

namespace fs = std::filesystem;

using StartupTest = ShellFixture;

std::vector<std::string> statuses(const platform::LogCapture& log) {
  std::vector<std::string> out;
  for (const auto& line : log.lines()) {
    if (line.rfind("status ", 0) == 0) out.push_back(line.substr(7));
  }
  return out;
}

TEST_F(StartupTest, FirstLaunchWithNetworkOpensFirstChoiceCitySelectionAndRecordsALaunch) {
  launch();
  EXPECT_TRUE(fs::is_directory(WDRSysConfig::getAudioFolderPath()));
  EXPECT_TRUE(fs::is_directory(WDRSysConfig::getImageForderPath()));
  EXPECT_TRUE(fs::is_directory(WDRSysConfig::getZipForderPath()));
  EXPECT_TRUE(fs::exists(*WDRSysConfig::getDataFile()));
  // The portal's lines, under the city selection pushed over it.
  EXPECT_TRUE(portalShows("初始化完成..."));
  EXPECT_TRUE(portalShows("版本:1.3"));
  auto* select = topAs<WDRSelectCityController>();
  ASSERT_NE(select, nullptr);
  EXPECT_TRUE(select->isLogin());
  EXPECT_EQ(newsFetches, 1);
  EXPECT_EQ(launches, 1);
  EXPECT_EQ(uploads, 1);
  // The upload was tried; the server did not take the record, so it waits
  // for the next launch.
  EXPECT_EQ(WDRColLoginDao().getNoSyncColLogins().size(), 1u);
  EXPECT_EQ(tokens.size(), 1u);
  EXPECT_EQ(tokens[0].size(), 64u);
  EXPECT_EQ(platform::pushService().badgeNumber(), 0);
}

TEST_F(StartupTest, NoNetworkAndNoCityShowsTheAlertWhoseButtonEndsTheProcess) {
  test.reachability().setReachable(false);
  launch();
  auto* alert = driver.alert();
  ASSERT_NE(alert, nullptr);
  EXPECT_EQ(alert->title(), "温馨提示");
  EXPECT_EQ(alert->message(), "未连接到网络，请检查你的网络是否开启");
  ASSERT_EQ(alert->numberOfButtons(), 1);
  EXPECT_EQ(alert->buttonTitleAt(0), "退  出");
  EXPECT_TRUE(exits->statuses().empty());
  driver.pressAlertButton("退  出");
  EXPECT_EQ(exits->statuses(), std::vector<int>{0});
  EXPECT_EQ(newsFetches, 0);
  EXPECT_TRUE(tokens.empty());
  EXPECT_EQ(launches, 0);
}

TEST_F(StartupTest, LaterLaunchOfflineWithStoredCityDropsMicroblogNamesAndOpensTheTabFrame) {
  prepareStore();
  WDRCityDao().insert(makeCity(3, "上海", "shanghai", 31.23, 121.47, 1, 1));
  for (const char* key : {"SINA_WEIBO_KEY", "QQ_WEIBO_KEY", "WY_WEIBO_KEY"})
    WDRAppCache::setStoreCacheValue("me", key);
  WDRAppCache::setStoreCacheValue("3", std::string(WDRAppCache::kStoreCityIdKey));
  test.reachability().setReachable(false);
  launch();
  auto* frame = topAs<WDRCustomTabbarController>();
  ASSERT_NE(frame, nullptr);
  EXPECT_TRUE(portalShows("初始化完成..."));
  for (const char* key : {"SINA_WEIBO_KEY", "QQ_WEIBO_KEY", "WY_WEIBO_KEY"}) {
    EXPECT_FALSE(WDRAppCache::getStoreCacheValue(key)) << key;
  }
  ASSERT_TRUE(WDRAppCache::getCurrentCity());
  EXPECT_EQ(WDRAppCache::getCurrentCity()->cityId, 3);
  EXPECT_EQ(launches, 0);  // offline entry records no launch
  // The frame listens for the full-screen notifications.
  ui::NotificationCenter::defaultCenter().post("HiddenTab");
  EXPECT_TRUE(frame->tabBarBtnArray()[0]->hidden());
  ui::NotificationCenter::defaultCenter().post("ShowTab");
  EXPECT_FALSE(frame->tabBarBtnArray()[0]->hidden());
}

// Cities of the catalogue alone (stored when the city selection opened
// online) are no city to show: offline without a current city the launch
// ends in the no-network alert, not in an empty tab frame. The stored city
// is none, or one the store does not know.
class OfflineWithCatalogueOnlyTest : public ShellFixture,
                                     public ::testing::WithParamInterface<const char*> {};

TEST_P(OfflineWithCatalogueOnlyTest, ShowsTheNoNetworkAlert) {
  prepareStore();
  WDRCityDao().insert(makeCity(1, "杭州", "hangzhou", 30.27, 120.15));
  if (GetParam()) WDRAppCache::setStoreCacheValue(GetParam(), std::string(WDRAppCache::kStoreCityIdKey));
  test.reachability().setReachable(false);
  launch();
  EXPECT_EQ(topAs<WDRCustomTabbarController>(), nullptr);
  EXPECT_FALSE(WDRAppCache::getCurrentCity());
  ASSERT_NE(driver.alert(), nullptr);
  EXPECT_EQ(driver.alert()->message(), "未连接到网络，请检查你的网络是否开启");
  driver.pressAlertButton("退  出");
  EXPECT_EQ(exits->statuses(), std::vector<int>{0});
}

INSTANTIATE_TEST_SUITE_P(StoredCity, OfflineWithCatalogueOnlyTest,
                         ::testing::Values(static_cast<const char*>(nullptr), "999"));

TEST_F(StartupTest, StoredCityNobodyKnowsLeadsToCitySelection) {
  prepareStore();
  WDRAppCache::setStoreCacheValue("999", std::string(WDRAppCache::kStoreCityIdKey));
  launch();
  auto* select = topAs<WDRSelectCityController>();
  ASSERT_NE(select, nullptr);
  EXPECT_TRUE(select->isLogin());
  EXPECT_FALSE(WDRAppCache::getStoreCacheValue(WDRAppCache::kStoreCityIdKey));
}

struct SeedCase {
  bool unzips;
  bool installs;
  bool online;
  std::vector<std::string> expectedStatuses;
  enum { TabFrame, CitySelection, NoNetworkAlert } ends;
};

class SeedPackageTest : public ShellFixture, public ::testing::WithParamInterface<SeedCase> {};

TEST_P(SeedPackageTest, ReportsAndEndsAsExpected) {
  const auto& c = GetParam();
  test.context().configOverrides[WDRSysConfig::kPackNameKey] = "seed.zip";
  std::string unzippedInto;
  appContext.services<ShellServices>().decompressZip = [&](const std::string&, const std::string& folder) {
    unzippedInto = folder;
    return c.unzips;
  };
  appContext.services<ShellServices>().installFiles = [&](const std::string&) -> std::int32_t {
    if (!c.installs) return 0;
    WDRCityDao().insert(makeCity(3, "上海", "shanghai", 31.23, 121.47, 1, 1));
    return 3;
  };
  test.reachability().setReachable(c.online);
  platform::LogCapture log;
  launch();
  EXPECT_EQ(statuses(log), c.expectedStatuses);
  // Unpacked into the data area, never into the application's resources.
  EXPECT_EQ(unzippedInto, (fs::path(WDRSysConfig::getZipForderPath()) / "seed").string());
  switch (c.ends) {
    case SeedCase::TabFrame: {
      auto* frame = topAs<WDRCustomTabbarController>();
      ASSERT_NE(frame, nullptr);
      EXPECT_EQ(WDRAppCache::getStoreCacheValue(WDRAppCache::kStoreCityIdKey), "3");
      ui::NotificationCenter::defaultCenter().post("HiddenTab");
      EXPECT_TRUE(frame->tabBarBtnArray()[0]->hidden());
      break;
    }
    case SeedCase::CitySelection:
      EXPECT_NE(topAs<WDRSelectCityController>(), nullptr);
      break;
    case SeedCase::NoNetworkAlert:
      ASSERT_NE(driver.alert(), nullptr);
      EXPECT_EQ(driver.alert()->buttonTitleAt(0), "退  出");
      break;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SeedPackageTest,
    ::testing::Values(
        SeedCase{true,
                 true,
                 true,
                 {"UNPACK_STATUS", "UNPACK_INSTALL_STATUS", "UNPACK_SUCCESS_STATUS"},
                 SeedCase::TabFrame},
        SeedCase{
            true, true, false, {"UNPACK_STATUS", "UNPACK_INSTALL_STATUS", "NO_NETWORK"}, SeedCase::TabFrame},
        SeedCase{true,
                 false,
                 true,
                 {"UNPACK_STATUS", "UNPACK_INSTALL_STATUS", "UNPACK_FAIL_STATUS"},
                 SeedCase::CitySelection},
        // A package that cannot be unpacked does not leave the portal spinning.
        SeedCase{false, false, true, {"UNPACK_STATUS", "UNPACK_FAIL_STATUS"}, SeedCase::CitySelection},
        SeedCase{false, false, false, {"UNPACK_STATUS", "NO_NETWORK"}, SeedCase::NoNetworkAlert}));

// The seed package end to end: a real archive among the resources, unpacked
// and installed by the package code itself on the first launch.
TEST_F(StartupTest, RealSeedPackageIsUnpackedAndInstalledOnFirstLaunch) {
  // This test's resources: the shipped ones (linked) plus the seed package.
  const fs::path resources = test.home() / "resources";
  fs::create_directories(resources);
  for (const auto& entry : fs::directory_iterator(test.context().resources))
    fs::create_symlink(entry.path(), resources / entry.path().filename());
  const fs::path seed = resources / "hangzhou.zip";
  FixturePackage::demoCity().zipTo(seed);
  test.context().resources = resources;
  test.context().configOverrides[WDRSysConfig::kPackNameKey] = "hangzhou.zip";

  platform::LogCapture log;
  launch();
  EXPECT_EQ(statuses(log),
            (std::vector<std::string>{"UNPACK_STATUS", "UNPACK_INSTALL_STATUS", "UNPACK_SUCCESS_STATUS"}));
  EXPECT_TRUE(portalShows("安装成功!"));
  EXPECT_NE(topAs<WDRCustomTabbarController>(), nullptr);
  // The package's city is installed and current.
  EXPECT_EQ(WDRAppCache::getStoreCacheValue(WDRAppCache::kStoreCityIdKey), "261");
  auto current = WDRAppCache::getCurrentCity();
  ASSERT_NE(current, nullptr);
  EXPECT_EQ(current->cityName, "杭州");
  auto hotspots = WDRHotspotDao().getHotspotListByCity(261);
  ASSERT_EQ(hotspots.size(), 2u);
  auto lake = WDRHotspotDao().getHotspotById(900);
  ASSERT_TRUE(lake);
  EXPECT_EQ(lake->hotspotName, "West Lake");
  EXPECT_TRUE(fs::exists(fs::path(WDRSysConfig::getAudioFolderPath()) / "900.mp3"));
  // Unpacked into the data area; the shipped package itself stays.
  EXPECT_TRUE(fs::exists(seed));
}

TEST_F(StartupTest, SeedStatusLinesFollowTheOperation) {
  prepareStore();
  auto portal = std::make_shared<PortalController>(appContext);
  driver.window().setRootViewController(portal);
  driver.settle();
  const std::pair<const char*, const char*> lines[] = {
      {"UPDATE_CACHE", "正在更新缓存数据..."},
      {"UNPACK_STATUS", "检测到默认城市数据包,正在解压,请稍后..."},
      {"UNPACK_INSTALL_STATUS", "正在安装城市信息..."},
  };
  for (const auto& [status, line] : lines) {
    portal->didFinishAppInit(status);
    EXPECT_NE(driver.findByText(line), nullptr) << status;
  }
}

struct VersionCase {
  const char* server;
  const char* running;
  bool offered;
};

class PortalVersionTest : public ShellFixture, public ::testing::WithParamInterface<VersionCase> {};

TEST_P(PortalVersionTest, OffersOnlyANewerVersionByTheDotlessNumber) {
  const auto& c = GetParam();
  test.context().configOverrides["CFBundleVersion"] = c.running;
  test.context().preferences->setValue("update_preference", true);
  versionAnswer = std::vector<std::string>{c.server, "新功能"};
  launch();
  ui::Alert* offer = nullptr;
  for (auto& alert : driver.window().alerts()) {
    if (alert->tag == 222222) offer = alert.get();
  }
  EXPECT_EQ(offer != nullptr, c.offered);
  if (!offer) return;
  EXPECT_EQ(offer->title(), "最新版本功能提示");
  EXPECT_EQ(offer->message(), "新功能，是否下载最新版本");
  offer->press(offer->indexOfButton("确定"));
  ASSERT_EQ(opened->urls().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Cases, PortalVersionTest,
                         ::testing::Values(VersionCase{"1.3.0", "1.2.9", true},
                                           VersionCase{"1.3", "1.2.9", false},
                                           VersionCase{"1.2.9", "1.2.9", false}));

TEST_F(StartupTest, DeviceTokenTextLosesBracketsAndBlanks) {
  EXPECT_EQ(wandora_iphoneAppDelegate::tokenString({0x01, 0x23, 0x45, 0x67, 0x89, 0xab, 0xcd, 0xef}),
            "0123456789abcdef");
}

TEST_F(StartupTest, PushArrivalClearsTheBadgeAndFetchesNews) {
  launch();
  const int before = newsFetches;
  platform::pushService().setBadgeNumber(5);
  app->didReceiveRemoteNotification();
  driver.settle();
  EXPECT_EQ(platform::pushService().badgeNumber(), 0);
  EXPECT_EQ(newsFetches, before + 1);
}

TEST_F(StartupTest, TerminationCancelsTheQueuedDownloadRequests) {
  launch();
  struct Download : WDRRequestOperation {
    std::shared_ptr<platform::CancelToken> token = std::make_shared<platform::CancelToken>();
    std::shared_ptr<platform::CancelToken> request() const override { return token; }
    void main() override {
      while (!token->cancelled())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  };
  auto running = std::make_shared<Download>();
  app->operation().addOperation(running);
  app->applicationWillTerminate();
  app->operation().waitUntilAllOperationsAreFinished();
  EXPECT_TRUE(running->token->cancelled());
  EXPECT_TRUE(running->isCancelled());
}

TEST_F(StartupTest, AFailedPackageInstallIsToldOnScreen) {
  launch();
  ASSERT_EQ(driver.alert(), nullptr);
  const auto folder = test.home() / "not-a-package";
  fs::create_directories(folder);
  test.context().workers->detach([folder] { WDRPackService::installFiles(folder.string(), std::nullopt); });
  driver.settle();
  ASSERT_NE(driver.alert(), nullptr);
  EXPECT_EQ(driver.alert()->title(), "温馨提示");
  EXPECT_EQ(driver.alert()->message(), "安装数据库文件失败");
  driver.pressAlertButton("确定");
}

TEST_F(StartupTest, QuittingWhileStartUpWaitsOnASlowServerDoesNotHang) {
  prepareStore();
  WDRCityDao().insert(makeCity(3, "上海", "shanghai", 31.23, 121.47, 1, 1));
  WDRAppCache::setStoreCacheValue("3", std::string(WDRAppCache::kStoreCityIdKey));
  std::mutex mutex;
  std::condition_variable released;
  bool answer = false;
  std::atomic<bool> asked{false};
  // The channel refresh hangs, as against a server that does not answer.
  appContext.services<ShellServices>().requestChannelList = [&](std::int32_t, std::int32_t) {
    asked = true;
    std::unique_lock lock(mutex);
    released.wait(lock, [&] { return answer; });
  };
  app = std::make_unique<wandora_iphoneAppDelegate>(appContext);
  app->didFinishLaunching();
  while (!asked)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  // The user quits: the screens go while the start-up operation still waits.
  app->applicationWillTerminate();
  driver.window().setRootViewController(nullptr);
  app.reset();
  {
    std::lock_guard lock(mutex);
    answer = true;
  }
  released.notify_all();
  // The operation ends without anyone to report to, and nothing waits on it.
  EXPECT_TRUE(test.settle());
}

}  // namespace
}  // namespace wandora::testing
