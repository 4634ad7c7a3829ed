#pragma once

// The fixture of a journey through the real app's screens, headless through
// the driver, against one reference guide server started for the test suite.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/AppScreens.h"
#include "core/WDRSysConfig.h"
#include "integration/GuideServerProcess.h"
#include "platform/SystemServices.h"
#include "screens/common/AppContext.h"
#include "screens/shell/wandora_iphoneAppDelegate.h"
#include "ui/NavigationController.h"
#include "ui/TabBarController.h"
#include "ui/TextField.h"
#include "ui/testing/Driver.h"
#include "ui/testing/Tour.h"

namespace wandora::testing {

class AppJourney : public ::testing::Test {
 protected:
  static constexpr int kFirstTabTag = 22222;
  static constexpr int kHomeTab = 0;
  static constexpr int kMemberTab = 3;

  static void SetUpTestSuite() { server_ = new GuideServerProcess(); }
  static void TearDownTestSuite() {
    delete server_;
    server_ = nullptr;
  }

  AppJourney() {
    registerAppScreens(appContext.registry());
    auto& c = test.context();
    c.configOverrides[WDRSysConfig::kWebApiKey] = server_->api();
    c.configOverrides[WDRSysConfig::kWebSiteKey] = server_->site();
    c.configOverrides[WDRSysConfig::kWebDimgKey] = server_->dimg();
    c.services["processExit"] = std::make_shared<platform::RecordingProcessExit>();
    c.services["urlOpener"] = std::make_shared<platform::RecordingUrlOpener>();
  }
  ~AppJourney() override {
    step();
    app.reset();
  }

  // Starts the app as the system would.
  void launch() {
    app = std::make_unique<wandora_iphoneAppDelegate>(appContext);
    app->didFinishLaunching();
  }

  // Lets the work and the transitions a tap started end.
  void step() {
    driver.settle();
    driver.advance(1.0);
    driver.settle();
  }
  void tapLabelled(const std::string& label) {
    auto* view = driver.findByAccessibilityLabel(label);
    ASSERT_NE(view, nullptr) << label;
    driver.tap(*view);
    step();
  }
  void fill(const std::string& caption, const std::string& text) {
    auto* field = dynamic_cast<ui::TextField*>(driver.findByAccessibilityLabel(caption));
    ASSERT_NE(field, nullptr) << caption;
    driver.type(*field, text);
  }
  // The message of the alert on screen, which is then answered with its
  // first button; "(no alert)" when there is none.
  std::string alertSays() {
    step();
    auto* alert = driver.alert();
    if (!alert) return "(no alert)";
    std::string text = alert->message();
    driver.pressAlertButton(0);
    step();
    return text;
  }
  static std::vector<std::string> screens() { return ui::testing::TourPlayer::visibleScreens(); }
  static bool onScreen(const std::string& name) {
    auto names = screens();
    return std::find(names.begin(), names.end(), name) != names.end();
  }
  // The screen in front: the top of the shown tab's navigation stack, or
  // what is presented over it.
  ui::ViewController* front() {
    ui::ViewController* screen = driver.window().rootViewController();
    while (screen) {
      if (screen->modalViewController()) {
        screen = screen->modalViewController();
      } else if (auto* nav = dynamic_cast<ui::NavigationController*>(screen);
                 nav && nav->topViewController()) {
        screen = nav->topViewController();
      } else if (auto* tabs = dynamic_cast<ui::TabBarController*>(screen);
                 tabs && tabs->selectedViewController()) {
        screen = tabs->selectedViewController();
      } else {
        break;
      }
    }
    return screen;
  }
  std::string frontName() { return front() ? ui::testing::screenNameOf(*front()) : std::string(); }

  static inline GuideServerProcess* server_ = nullptr;
  platform::testing::TestContext test;
  ui::testing::Driver driver{test};
  AppContext appContext;
  std::unique_ptr<wandora_iphoneAppDelegate> app;
};

}  // namespace wandora::testing
