/*
 * Tests LoginPrompt::requireMember. With a member stored, the function runs at once. With no
 * network, an alert says so and nothing runs. Otherwise an alert asks, and 登录 pushes the screen
 * registered under the member log-in name; its arguments carry loginstate 1, the asking screen and
 * a loggedIn callback that runs the function.
 */
#include "screens/common/LoginPrompt.h"

#include <filesystem>

#include "core/WDRSysConfig.h"
#include "screens/common/ScreenFixture.h"
#include "screens/common/ScreenNames.h"
#include "server/WDRAppCache.h"
#include "ui/NavigationController.h"

namespace wandora::testing {
namespace {

// The member log-in view as the member area registers it, reduced to what
// the prompt hands it.
struct LogIn : ui::ViewController {
  // Keeps the arguments so the test can inspect them and call loggedIn itself.
  explicit LogIn(LoginArguments args) : args(std::move(args)) {}
  LoginArguments args;
};

struct LoginPromptTest : ScreenFixture {
  std::shared_ptr<ui::ViewController> asking = std::make_shared<ui::ViewController>();
  std::shared_ptr<ui::NavigationController> nav = std::make_shared<ui::NavigationController>(asking);
  // Declared after `asking`, because members are built in declaration order and the prompt binds
  // to *asking.
  LoginPrompt prompt{appContext, *asking};
  int ran = 0;

  LoginPromptTest() {
    std::filesystem::create_directories(WDRSysConfig::getDocumentsPath());
    // The database and store cache are set up before any prompt runs; the store cache is where the
    // second test writes the member id.
    WDRSysConfig::initDataBase();
    WDRAppCache::initStoreCache();
    appContext.registry().add<LoginArguments>(
        screens::kMemberLogin, [](AppContext&, const LoginArguments& args) { return std::make_shared<LogIn>(args); });
    driver.window().setRootViewController(nav);
    driver.settle();
  }
};

TEST_F(LoginPromptTest, WithoutAMemberTheUserIsAskedAndTheFunctionRunsOnceLoggedIn) {
  prompt.requireMember("你尚未登陆，请登陆后再点击", [&] { ++ran; });
  ASSERT_NE(driver.alert(), nullptr);
  EXPECT_EQ(driver.alert()->message(), "你尚未登陆，请登陆后再点击");
  driver.pressAlertButton("登录");
  // Time moves on past the push, so the log-in screen is on top.
  driver.advance(1);
  auto* login = dynamic_cast<LogIn*>(nav->topViewController());
  ASSERT_NE(login, nullptr) << "the log-in view is opened by name";
  EXPECT_EQ(login->args.loginstate, 1);
  EXPECT_EQ(login->args.opener, asking.get());
  EXPECT_EQ(ran, 0);
  ASSERT_TRUE(login->args.loggedIn);
  // Calling the callback is what runs the function; pressing 登录 alone did not.
  login->args.loggedIn();
  EXPECT_EQ(ran, 1);

  // "返回" leaves things as they were.
  nav->popToRootViewController(false);
  prompt.requireMember("你尚未登陆，请登陆后再点击", [&] { ++ran; });
  driver.pressAlertButton("返回");
  EXPECT_EQ(nav->topViewController(), asking.get());
  EXPECT_EQ(ran, 1);
}

TEST_F(LoginPromptTest, AMemberGoesStraightThroughAndNoNetworkIsTold) {
  // Offline, the network alert comes instead of the log-in question.
  test.reachability().setReachable(false);
  prompt.requireMember("你尚未登陆，请登陆后再点击", [&] { ++ran; });
  ASSERT_NE(driver.alert(), nullptr);
  EXPECT_EQ(driver.alert()->message(), "你的网络未链接，请连接后再次登陆");
  driver.pressAlertButton("确定");
  EXPECT_EQ(ran, 0);

  // A member id in the store cache makes the next call run straight away, with no alert.
  WDRAppCache::setStoreCacheValue("7", std::string(WDRAppCache::kStoreMemberIdKey));
  prompt.requireMember("你尚未登陆，请登陆后再点击", [&] { ++ran; });
  EXPECT_EQ(driver.alert(), nullptr);
  EXPECT_EQ(ran, 1);
}

}  // namespace
}  // namespace wandora::testing
