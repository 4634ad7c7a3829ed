#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/WDRSysConfig.h"
#include "platform/SystemServices.h"
#include "screens/common/ScreenFixture.h"
#include "screens/guide/GuideServices.h"
#include "ui/NavigationController.h"
#include "ui/WebView.h"

namespace wandora::testing {

inline WDRSpecMes makeSpecMes(std::int32_t id, std::string title, int recommended, std::string updated) {
  WDRSpecMes message;
  message.id = id;
  message.title = std::move(title);
  message.recome = recommended;
  message.updateDate = std::move(updated);
  message.content = "内容" + std::to_string(id);
  return message;
}

// The guide screens with their calls into the session and the server
// replaced by counting fakes; web addresses point at a closed port.
struct GuideFixture : ScreenFixture {
  std::shared_ptr<platform::RecordingUrlOpener> opened = std::make_shared<platform::RecordingUrlOpener>();
  std::shared_ptr<WDRCity> city = std::make_shared<WDRCity>();
  std::optional<WDRWeather> weather;
  std::optional<std::vector<WDRSpecMes>> messages = std::vector<WDRSpecMes>{};
  std::atomic<int> weatherFetches{0}, listFetches{0};
  std::mutex viewsMutex;
  std::vector<std::pair<int, std::int32_t>> contentViews;

  GuideFixture() {
    test.context().services["urlOpener"] = opened;
    test.context().configOverrides[WDRSysConfig::kWebApiKey] = "http://127.0.0.1:9/api/";
    test.context().configOverrides[WDRSysConfig::kWebSiteKey] = "http://127.0.0.1:9/site/";
    test.context().configOverrides[WDRSysConfig::kWebDimgKey] = "http://127.0.0.1:9/dimg/";
    city->cityId = 1;
    city->cityName = "杭州";
    city->description = "杭州，人间天堂。";
    auto& s = appContext.services<GuideServices>();
    s.currentCity = [this] { return std::shared_ptr<const WDRCity>(city); };
    s.currentCityWeather = [this] {
      ++weatherFetches;
      return weather;
    };
    s.specMesList = [this](std::int32_t) {
      ++listFetches;
      return messages;
    };
    s.specMes = [this](std::int32_t id) -> std::optional<WDRSpecMes> {
      if (messages)
        for (const auto& m : *messages)
          if (m.id == id) return m;
      return std::nullopt;
    };
    s.recordContentView = [this](int type, std::int32_t id) {
      std::lock_guard lock(viewsMutex);
      contentViews.emplace_back(type, id);
    };
  }

  std::shared_ptr<ui::NavigationController> showInNavigation(std::shared_ptr<ui::ViewController> screen) {
    auto nav = std::make_shared<ui::NavigationController>(std::move(screen));
    driver.window().setRootViewController(nav);
    driver.settle();
    return nav;
  }

  // The web view on screen (the newest one when several are).
  ui::WebView& web() {
    auto all = driver.findAll([](ui::View& v) { return dynamic_cast<ui::WebView*>(&v) != nullptr; });
    if (all.empty()) throw std::runtime_error("no web view on screen");
    return static_cast<ui::WebView&>(*all.back());
  }
  // The scripts of the page that call `function`.
  std::vector<std::string> calls(ui::WebView& page, const std::string& function) {
    std::vector<std::string> found;
    for (const auto& script : page.evaluatedScripts())
      if (script.find(function) != std::string::npos) found.push_back(script);
    return found;
  }
};

}  // namespace wandora::testing
