#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/WDRSysConfig.h"
#include "platform/SystemServices.h"
#include "platform/testing/TestContext.h"
#include "screens/common/ScreenFixture.h"
#include "screens/shell/PortalController.h"
#include "screens/shell/ShellServices.h"
#include "screens/shell/wandora_iphoneAppDelegate.h"
#include "server/WDRAppCache.h"
#include "store/dao/WDRCityDao.h"
#include "ui/NavigationController.h"
#include "ui/testing/Driver.h"

namespace wandora::testing {

inline WDRCity makeCity(std::int32_t id, std::string name, std::string pinyin, double lat, double lon,
                        int recommended = 1, int downloaded = 0) {
  WDRCity city;
  city.cityId = id;
  city.cityName = std::move(name);
  city.pinyin = std::move(pinyin);
  city.latitude = lat;
  city.longitude = lon;
  city.isRecome = recommended;
  city.isDownload = downloaded;
  return city;
}

// A headless application with recording exit and open-address services and
// the shell's calls into the server replaced by counting fakes. The guide
// server address points at a closed port, so anything not faked fails fast.
struct ShellFixture : ScreenFixture {
  std::shared_ptr<platform::RecordingProcessExit> exits = std::make_shared<platform::RecordingProcessExit>();
  std::shared_ptr<platform::RecordingUrlOpener> opened = std::make_shared<platform::RecordingUrlOpener>();
  std::unique_ptr<wandora_iphoneAppDelegate> app;

  std::vector<WDRCity> catalogue = {makeCity(1, "杭州", "hangzhou", 30.27, 120.15),
                                    makeCity(2, "北京", "beijing", 39.90, 116.40),
                                    makeCity(3, "上海", "shanghai", 31.23, 121.47, 1, 1)};
  std::atomic<int> newsFetches{0}, channelRefreshes{0}, uploads{0}, launches{0};
  std::vector<std::string> tokens;
  std::optional<std::vector<std::string>> versionAnswer;
  std::optional<std::string> geocoded;

  ShellFixture() {
    test.context().services["processExit"] = exits;
    test.context().services["urlOpener"] = opened;
    test.context().configOverrides[WDRSysConfig::kWebApiKey] = "http://127.0.0.1:9/api/";
    auto& s = appContext.services<ShellServices>();
    s.getNewsWithLastTime = [this](const std::string&) { ++newsFetches; };
    s.syncUserDeveceToken = [this](const std::string& token) { tokens.push_back(token); };
    s.getNewVersion = [this] { return versionAnswer; };
    auto realLoginCount = s.loginCount;
    s.loginCount = [this, realLoginCount] {
      ++launches;
      realLoginCount();
    };
    // The real upload, counted; the server above is unreachable, so the
    // launch records stay unsent.
    auto realUpload = s.uploadNoSyncLogins;
    s.uploadNoSyncLogins = [this, realUpload] {
      ++uploads;
      return realUpload();
    };
    s.getAllCitys = [this] { return catalogue; };
    s.getCitysByUpdate = [this] { return catalogue; };
    s.requestChannelList = [this](std::int32_t, std::int32_t) { ++channelRefreshes; };
    s.reverseGeocode = [this](double, double) { return geocoded; };
  }

  // A data area that already has its tables (a later launch).
  void prepareStore() {
    std::filesystem::create_directories(WDRSysConfig::getDocumentsPath());
    WDRSysConfig::initDataBase();
  }

  void launch() {
    app = std::make_unique<wandora_iphoneAppDelegate>(appContext);
    app->didFinishLaunching();
    driver.settle();
  }

  // Whether the launch portal (now under the screens pushed over it) shows the text.
  bool portalShows(const std::string& text) {
    for (auto& v : app->portal()->view()->subviews())
      if (v->displayedText() == text) return true;
    return false;
  }

  ui::ViewController* top() { return app->navController()->topViewController(); }
  template <typename T>
  T* topAs() {
    return dynamic_cast<T*>(top());
  }

  ~ShellFixture() override {
    driver.settle();
    app.reset();
  }
};

}  // namespace wandora::testing
