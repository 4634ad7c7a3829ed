// The map tab on a walk: the shipped demo track replayed along the West
// Lake, against the reference guide server's demo city.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "app/AppScreens.h"
#include "core/WDRBundleCache.h"
#include "core/WDRSysConfig.h"
#include "geo/GeoHttp.h"
#include "integration/GuideServerProcess.h"
#include "platform/GpxTrack.h"
#include "screens/common/AppContext.h"
#include "screens/common/ScreenNames.h"
#include "screens/map/MapFixture.h"
#include "screens/map/MapServices.h"
#include "server/WDRAppCache.h"
#include "store/dao/WDRHotspotDao.h"
#include "store/dao/WDRUpdateConnectDao.h"
#include "ui/NavigationController.h"
#include "ui/testing/Driver.h"

namespace wandora {
namespace {

class MapJourneyTest : public ::testing::Test {
 protected:
  MapJourneyTest() {
    registerAppScreens(appContext.registry());
    auto& c = test.context();
    c.configOverrides[WDRSysConfig::kWebApiKey] = server_.api();
    c.configOverrides[WDRSysConfig::kWebSiteKey] = server_.site();
    c.configOverrides[WDRSysConfig::kWebDimgKey] = server_.dimg();
    // The server's root without its closing slash: the map paths begin with one.
    c.configOverrides[GeoHttp::kMapProviderKey] = server_.base().substr(0, server_.base().size() - 1);
    c.audioPlayerFactory = [this] {
      return std::make_shared<testing::RecordingAudioPlayer>(test.shared()->clock, test.shared()->mainLoop,
                                                             heard);
    };
    WDRAppCache::clearCache();
    std::filesystem::create_directories(c.documents());
    WDRHotspotDao().createTable();
    WDRUpdateConnectDao().createTable();
    // The current city as the home screen leaves it; no package installed,
    // so the guide takes the city's hotspots from the server.
    auto city = std::make_shared<WDRCity>();
    city->cityId = 261;
    city->cityName = "杭州";
    city->pinyin = "hangzhou";
    city->latitude = 30.2741;
    city->longitude = 120.1551;
    appContext.services<MapServices>().currentCity = [city] { return std::shared_ptr<const WDRCity>(city); };
  }
  ~MapJourneyTest() override {
    nav.reset();
    driver.window().setRootViewController(nullptr);
    test.settle();
    WDRAppCache::clearCache();
  }

  // Lets `seconds` of the walk pass, a little at a time, with the server's
  // answers handed back as they come.
  void walk(double seconds) {
    for (double passed = 0; passed < seconds; passed += 0.5) {
      driver.advance(0.5);
      driver.settle();
    }
  }

  testing::GuideServerProcess server_;
  platform::testing::TestContext test;
  ui::testing::Driver driver{test};
  AppContext appContext;
  std::vector<std::string> heard;
  std::shared_ptr<ui::NavigationController> nav;
};

TEST_F(MapJourneyTest, TheDemoWalkHearsEachSightOnItsWayOnceInOrder) {
  // Walking, the setting the app ships with: commentary within 30 m.
  WDRBundleCache::setBundleCacheValue(std::string(WDRBundleCache::kTravelModeWalking),
                                      WDRBundleCache::kTravelModePreference);
  nav = std::make_shared<ui::NavigationController>(appContext.registry().make(screens::kNavMap));
  driver.window().setRootViewController(nav);
  walk(2);

  auto track =
      platform::readGpxTrackFile((test.context().resources / "tracks" / "west-lake-walk.gpx").string());
  ASSERT_TRUE(track);
  ASSERT_GT(track->size(), 100u);
  // The 47 minutes of the walk ten times faster; each commentary lasts a few
  // seconds of the same clock.
  driver.replayTrack(*track, 10);
  walk(47 * 60 / 10 + 30);

  EXPECT_EQ(heard, (std::vector<std::string>{"hotspot_1003.mp3", "hotspot_1021.mp3", "hotspot_1002.mp3"}));
  EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(WDRSysConfig::getAudioFolderPath()) /
                                      "hotspot_1002.mp3"));
}

}  // namespace
}  // namespace wandora
