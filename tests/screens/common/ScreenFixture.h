#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/AppScreens.h"
#include "platform/SystemServices.h"
#include "platform/testing/TestContext.h"
#include "screens/common/AppContext.h"
#include "ui/Alert.h"
#include "ui/NavigationController.h"
#include "ui/UINavgationBar_titleview.h"
#include "ui/testing/Driver.h"

namespace wandora::testing {

// What every screen test starts from: a headless context with a manual
// clock, the driver, and an app context whose registry knows every screen
// of the app and refuses unknown names.
struct ScreenFixture : ::testing::Test {
  platform::testing::TestContext test;
  ui::testing::Driver driver{test};
  AppContext appContext{/*strictRegistry=*/true};

  ScreenFixture() { registerAppScreens(appContext.registry()); }

  // `press` offers `number` for dialling: an alert asks first, nothing is
  // dialled until the user presses "呼叫", then "tel:" and the number.
  void expectAskedBeforeDialling(const platform::RecordingUrlOpener& opened,
                                 const std::function<void()>& press, const std::string& number) {
    const auto before = opened.urls();
    press();
    ASSERT_NE(driver.alert(), nullptr) << "nothing asked before dialling " << number;
    EXPECT_EQ(driver.alert()->title(), "拨打电话");
    EXPECT_EQ(driver.alert()->message(), number);
    EXPECT_EQ(opened.urls(), before) << "dialled before the user agreed";
    driver.pressAlertButton("呼叫");
    auto dialled = before;
    dialled.push_back("tel:" + number);
    EXPECT_EQ(opened.urls(), dialled);
  }

  // The texts of the scrolling titles in the navigation bar.
  static std::vector<std::string> scrollingTitles(ui::NavigationController& nav) {
    std::vector<std::string> titles;
    for (const auto& sub : nav.navigationBar().subviews())
      if (auto area = std::dynamic_pointer_cast<ui::UINavgationBar_titleview>(sub))
        titles.push_back(area->label().text());
    return titles;
  }

  // The screen on top of `nav` shows `title` as its one scrolling title, and
  // shows it again when it appears again after another screen was over it.
  void expectScrollingTitleOnEveryAppearance(ui::NavigationController& nav, const std::string& title) {
    ASSERT_TRUE(ui::UINavgationBar_titleview::needsScrolling(title)) << title << " fits the ordinary title";
    EXPECT_EQ(scrollingTitles(nav), std::vector<std::string>{title}) << "shown as the screen opens";
    auto* detail = nav.topViewController();
    nav.pushViewController(std::make_shared<ui::ViewController>(), false);
    driver.settle();
    EXPECT_TRUE(scrollingTitles(nav).empty()) << "removed while another screen is over it";
    nav.popViewController(false);
    driver.settle();
    ASSERT_EQ(nav.topViewController(), detail);
    EXPECT_EQ(scrollingTitles(nav), std::vector<std::string>{title}) << "shown again once back";
  }
};

}  // namespace wandora::testing
