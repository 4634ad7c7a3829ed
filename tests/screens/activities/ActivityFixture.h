#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "SigninServer.h"
#include "core/WDRSysConfig.h"
#include "platform/QrTestImages.h"
#include "screens/common/ScreenFixture.h"
#include "server/WDRAppCache.h"
#include "ui/Alert.h"
#include "ui/NavigationController.h"
#include "ui/testing/Tour.h"

namespace wandora::testing {

// The activity screens against a guide server that knows one activity and
// one member; the codes are real pictures read by the QR decoder.
struct ActivityFixture : ScreenFixture {
  static constexpr const char* kSite = "http://guide.example/site/";
  SigninServer server;
  std::shared_ptr<ui::NavigationController> nav;
  std::shared_ptr<ui::ViewController> base = std::make_shared<ui::ViewController>();

  ActivityFixture() {
    auto& c = test.context();
    c.configOverrides[WDRSysConfig::kWebApiKey] = server.api();
    c.configOverrides[WDRSysConfig::kWebSiteKey] = kSite;
    std::filesystem::create_directories(WDRSysConfig::getDocumentsPath());
    WDRSysConfig::initDataBase();
    test.reachability().setReachable(true);
    nav = std::make_shared<ui::NavigationController>(base);
    driver.window().setRootViewController(nav);
    driver.settle();
  }

  void logIn() { WDRAppCache::changeCurrentMember(SigninServer::kMember); }

  void push(const std::string& name, const ScreenArguments& args) {
    nav->pushViewController(appContext.registry().make(name, args), false);
    driver.settle();
  }

  // The text a code of the point carries.
  static std::string codeOf(int point) {
    return std::string(kSite) + "download.html?id=" + std::to_string(point);
  }

  // A picture file holding the codes of the texts side by side (none: a blank picture).
  std::string picture(const std::string& name, const std::vector<std::string>& texts) {
    const auto folder = test.home() / "codes";
    std::filesystem::create_directories(folder);
    platform::testing::GreyFrame frame = platform::testing::makeBlankFrame(200, 200);
    for (std::size_t i = 0; i < texts.size(); ++i) {
      auto code = platform::testing::makeQrFrame(texts[i], 4);
      if (i == 0) {
        frame = code;
        continue;
      }
      // Put the next code to the right of what is there.
      platform::testing::GreyFrame wide{frame.width + code.width, std::max(frame.height, code.height), {}};
      wide.pixels.assign(static_cast<std::size_t>(wide.width) * wide.height, 255);
      for (int y = 0; y < frame.height; ++y)
        for (int x = 0; x < frame.width; ++x)
          wide.pixels[static_cast<std::size_t>(y) * wide.width + x] =
              frame.pixels[static_cast<std::size_t>(y) * frame.width + x];
      for (int y = 0; y < code.height; ++y)
        for (int x = 0; x < code.width; ++x)
          wide.pixels[static_cast<std::size_t>(y) * wide.width + frame.width + x] =
              code.pixels[static_cast<std::size_t>(y) * code.width + x];
      frame = std::move(wide);
    }
    const auto file = folder / (name + ".png");
    EXPECT_TRUE(platform::testing::writePng(frame, file));
    return file.string();
  }

  // The message of the alert on screen, pressing its button; none when no alert.
  std::optional<std::string> message() {
    driver.settle();
    auto* alert = driver.alert();
    if (!alert) return std::nullopt;
    std::string text = alert->message();
    driver.pressAlertButton(0);
    driver.settle();
    return text;
  }

  std::string topScreen() { return ui::testing::screenNameOf(*nav->topViewController()); }
  bool shows(const std::string& text) { return driver.findByText(text) != nullptr; }
};

}  // namespace wandora::testing
