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
};

}  // namespace wandora::testing
