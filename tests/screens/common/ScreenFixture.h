#pragma once

#include <gtest/gtest.h>

#include "app/AppScreens.h"
#include "platform/testing/TestContext.h"
#include "screens/common/AppContext.h"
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
};

}  // namespace wandora::testing
