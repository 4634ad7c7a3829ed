/*
 * Covers the member log-in and registration screens, each made through the screen registry by
 * name. Parameterised tables pair typed input with the expected alert, with whether a request
 * reached the fixture (`sent`), and with whether WDRAppCache reports a logged-in member
 * afterwards. On log-in the opener's `loggedIn` callback must fire exactly once and the stack must
 * return to `base`. On registration, success logs the member in at once. The combined
 * `kMemberView` screen is driven through its segmented controls, and there registration has no
 * length check and does not log in.
 */
#include "screens/common/ScreenNames.h"
#include "screens/member/MemberFixture.h"
#include "ui/SegmentedControl.h"

namespace wandora::testing {
namespace {

// `server` is the fixture's log-in answer, where nullopt means no answer at all. A nullopt `shown`
// means no alert is expected.
struct LoginCase {
  const char* name;
  const char* user;
  const char* password;
  std::optional<WDRMemberAnswer> server;
  std::optional<std::string> shown;  // the alert's message, none for no alert
  bool requestSent;
  bool loggedIn;
};

class MemberLoginTest : public MemberFixture, public ::testing::WithParamInterface<LoginCase> {};

// A content screen opens the log-in by name; once a member is logged in the
// view goes back to it and tells it.
TEST_P(MemberLoginTest, LogInFromAScreenThatNeedsAMember) {
  const auto& c = GetParam();
  // Set before the screen exists, so the fixture replies with it to the first log-in request.
  loginAnswer = c.server;
  int told = 0;
  LoginArguments args;
  args.opener = base.get();
  // Counts calls to the opener's callback, which a successful log-in must make exactly once.
  args.loggedIn = [&told] { ++told; };
  show(appContext.registry().make(screens::kMemberLogin, args));
  fill("手机号码", c.user);
  fill("密码", c.password);
  driver.tapText("登录");
  // Both sides are optional strings, so a success case compares nullopt with nullopt, meaning no
  // alert was shown.
  EXPECT_EQ(message(), c.shown);
  EXPECT_EQ(sent.size(), c.requestSent ? 1u : 0u);
  EXPECT_EQ(WDRAppCache::getIsLogin(), c.loggedIn);
  EXPECT_EQ(told, c.loggedIn ? 1 : 0);
  EXPECT_EQ(nav->topViewController() == base.get(), c.loggedIn);
  if (c.requestSent) {
    EXPECT_EQ(sent[0].mobile, std::string(c.user));
    EXPECT_EQ(sent[0].password, std::string(c.password));
  }
  if (c.loggedIn) {
    // The member id from the answer (42) is kept as the text "42" in the store cache.
    EXPECT_EQ(WDRAppCache::getStoreCacheValue(WDRAppCache::kStoreMemberIdKey), "42");
  }
}

// Empty fields are refused before any request. ServerDown sends the request but gets no answer, so
// the network error is shown. WrongPassword passes the server's refusal text through unchanged.
INSTANTIATE_TEST_SUITE_P(
    Cases, MemberLoginTest,
    ::testing::Values(LoginCase{"EmptyName", "", "pw", std::nullopt, "用户名或密码为空", false, false},
                      LoginCase{"EmptyPassword", "13800138000", "", std::nullopt, "用户名或密码为空", false,
                                false},
                      LoginCase{"ServerDown", "13800138000", "wandora1", std::nullopt,
                                "网络连接失败，请稍后再试", true, false},
                      LoginCase{"WrongPassword", "13800138000", "nope", answer(false, "用户名或密码错误"),
                                "用户名或密码错误", true, false},
                      LoginCase{"Success", "13800138000", "wandora1", answer(true, "登录成功", 42),
                                std::nullopt, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

struct RegCase {
  const char* name;
  const char* user;
  const char* password;
  const char* confirmation;
  const char* shown;
  bool requestSent;
};

class MemberRegTest : public MemberFixture, public ::testing::WithParamInterface<RegCase> {};

TEST_P(MemberRegTest, RegistrationChecksInOrderBeforeAnyRequest) {
  const auto& c = GetParam();
  // Every case gets a successful answer for member 77, so only the screen's own checks decide the
  // outcome.
  registAnswer = answer(true, "注册成功", 77);
  ScreenArguments args;
  show(appContext.registry().make(screens::kMemberReg, args));
  fill("手机号码", c.user);
  fill("密码", c.password);
  fill("确认密码", c.confirmation);
  driver.tapText("注册");
  EXPECT_EQ(message(), std::string(c.shown));
  EXPECT_EQ(sent.size(), c.requestSent ? 1u : 0u);
  // A registered member is logged in at once and the screen goes back.
  EXPECT_EQ(WDRAppCache::getIsLogin(), c.requestSent);
  EXPECT_EQ(nav->topViewController() == base.get(), c.requestSent);
}

// Each failing row has one bad field: an empty password, a length of 5 or 16, a confirmation that
// differs by one digit, or a five-digit mobile. Six and Fifteen pass at both ends of the length
// range.
INSTANTIATE_TEST_SUITE_P(
    Cases, MemberRegTest,
    ::testing::Values(
        RegCase{"Empty", "13800138000", "", "", "用户名,密码,密码确认不能为空", false},
        RegCase{"Five", "13800138000", "12345", "12345", "密码不正确,请输入6-15位数字或者字母", false},
        RegCase{"Sixteen", "13800138000", "1234567890123456", "1234567890123456",
                "密码不正确,请输入6-15位数字或者字母", false},
        RegCase{"Mismatch", "13800138000", "123456", "123457", "两次密码输入不一致", false},
        RegCase{"NotAMobile", "12345", "123456", "123456", "用户名格式不正确,请输入正确的手机号码", false},
        RegCase{"Six", "13800138000", "123456", "123456", "注册成功", true},
        RegCase{"Fifteen", "13800138000", "123456789012345", "123456789012345", "注册成功", true}),
    [](const auto& info) { return std::string(info.param.name); });

// A refusal shows the server's text, keeps the registration screen on top and leaves nobody logged
// in.
TEST_F(MemberFixture, RegistrationRefusedByTheServerKeepsTheScreenAndNobodyLoggedIn) {
  registAnswer = answer(false, "该手机号已注册");
  show(appContext.registry().make(screens::kMemberReg, ScreenArguments{}));
  fill("手机号码", "13800138000");
  fill("密码", "123456");
  fill("确认密码", "123456");
  driver.tapText("注册");
  EXPECT_EQ(message(), "该手机号已注册");
  EXPECT_FALSE(WDRAppCache::getIsLogin());
  EXPECT_EQ(topScreen(), "WDRMemberRegViewController");
}

TEST_F(MemberFixture, CombinedScreenLogsInAndGoesBack) {
  loginAnswer = answer(true, "登录成功", 42);
  // Made with only a name, because the combined screen takes no arguments.
  show(appContext.registry().make(screens::kMemberView));
  EXPECT_EQ(driver.findByAccessibilityLabel("确认密码"), nullptr);  // hidden in log-in mode
  auto* control = driver.findKind<ui::SegmentedControl>();
  ASSERT_NE(control, nullptr);
  // On this screen the segments act as buttons, and selecting 登录 submits. The first selection,
  // with empty fields, is refused, and the second, after filling, logs in.
  driver.selectSegment(*control, "登录");
  EXPECT_EQ(message(), "用户名或密码为空");
  fill("手机号码", "13800138000");
  fill("密码", "wandora1");
  driver.selectSegment(*control, "登录");
  EXPECT_EQ(message(), "登录成功");
  EXPECT_TRUE(WDRAppCache::getIsLogin());
  EXPECT_EQ(nav->topViewController(), base.get());
}

TEST_F(MemberFixture, CombinedScreenRegistersWithoutLengthCheckAndWithoutLoggingIn) {
  registAnswer = answer(true, "注册成功", 77);
  show(appContext.registry().make(screens::kMemberView));
  driver.selectSegment(*driver.findKind<ui::SegmentedControl>(), "注册");
  ASSERT_NE(driver.findByAccessibilityLabel("确认密码"), nullptr);
  fill("手机号码", "13800138000");
  fill("密码", "12345");
  fill("确认密码", "12346");
  // Registration mode adds a second segmented control. It is picked out by its first title, 提交注册,
  // rather than by kind, because two segmented controls are now on screen.
  auto* control = dynamic_cast<ui::SegmentedControl*>(driver.find([](ui::View& v) {
    auto* c = dynamic_cast<ui::SegmentedControl*>(&v);
    return c && c->titleAt(0) == "提交注册";
  }));
  ASSERT_NE(control, nullptr);
  // The standalone screen's length check would refuse "12345", but here only the mismatch is
  // reported. Once the confirmation is corrected, the same 5-character password registers.
  driver.selectSegment(*control, "提交注册");
  EXPECT_EQ(message(), "两次密码输入不一致");
  fill("确认密码", "12345");
  driver.selectSegment(*control, "提交注册");
  EXPECT_EQ(message(), "注册成功");
  EXPECT_EQ(sent.size(), 1u);
  EXPECT_FALSE(WDRAppCache::getIsLogin());
  // 返回登录 switches back to log-in mode, which hides the confirmation field again.
  driver.selectSegment(*control, "返回登录");
  EXPECT_EQ(driver.findByAccessibilityLabel("确认密码"), nullptr);
}

}  // namespace
}  // namespace wandora::testing
