/*
 * Drives the profile and password screens through the member fixture. Each parameterised case
 * fills the labelled fields and taps 提交. It then checks the alert text, how many modify requests
 * the fixture recorded in `sent`, and whether the navigation stack went back to `base`.
 * `modifyAnswer` is set before `show` so that a submit that passes validation gets a successful
 * reply, and a failed check must stop before any request. Two plain tests cover the screen staying
 * put: when no member record loads, and when the server refuses the old password.
 */
#include "screens/member/MemberFixture.h"
#include "screens/member/WDRPersonalInfoController.h"
#include "screens/member/WDRPersonalPwdController.h"
#include "ui/Button.h"

namespace wandora::testing {
namespace {

// One row of the profile table. `shown` is the exact alert text expected, and `requestSent` also
// decides whether the screen must have gone back to `base`.
struct ProfileCase {
  const char* name;
  const char* loginName;
  const char* email;
  const char* qq;
  const char* shown;
  bool requestSent;
};

class ProfileTest : public MemberFixture, public ::testing::WithParamInterface<ProfileCase> {};

TEST_P(ProfileTest, ProfileChecksThenSavesAndGoesBack) {
  const auto& c = GetParam();
  logIn(42);
  memberRecord.memberId = 42;
  memberRecord.mobile = "13800138000";
  memberRecord.loginName = "ming";
  modifyAnswer = answer(true, "修改成功");
  // The record is filled before `show` so the screen finds it when it loads. The mobile check that
  // follows proves the screen showed the loaded record before anything was typed.
  show(std::make_shared<WDRPersonalInfoController>(appContext));
  EXPECT_NE(driver.findByText("13800138000"), nullptr);
  fill("登录名", c.loginName);
  fill("邮箱", c.email);
  fill("QQ", c.qq);
  driver.tapText("提交");
  EXPECT_EQ(message(), std::string(c.shown));
  // ASSERT rather than EXPECT, so `sent[0]` is never read when no request went out.
  ASSERT_EQ(sent.size(), c.requestSent ? 1u : 0u);
  EXPECT_EQ(nav->topViewController() == base.get(), c.requestSent);
  if (c.requestSent) {
    EXPECT_EQ(sent[0].memberId, 42);
    EXPECT_EQ(sent[0].email, std::string(c.email));
    EXPECT_FALSE(sent[0].mobile);  // the mobile number is not sent
  }
}

// Each failing row is valid in every field but one. The last two rows show that an empty QQ is
// accepted as well as a digits-only one, while `12ab` is refused. The lambda turns each row's
// `name` into the gtest case name.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProfileTest,
    ::testing::Values(ProfileCase{"NoLoginName", "", "a@b.cn", "", "请输入登录名", false},
                      ProfileCase{"NoEmail", "ming", "", "", "请输入邮箱", false},
                      ProfileCase{"BadEmail", "ming", "a-at-b", "", "请输入正确的邮箱", false},
                      ProfileCase{"BadQQ", "ming", "a@b.cn", "12ab", "请输入正确的QQ号码", false},
                      ProfileCase{"EmptyQQ", "ming", "a@b.cn", "", "修改成功", true},
                      ProfileCase{"GoodQQ", "ming", "a@b.cn", "12345678", "修改成功", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MemberFixture, ProfileWithoutAMemberRecordCannotBeSubmitted) {
  logIn(42);  // the server answers with an empty record
  show(std::make_shared<WDRPersonalInfoController>(appContext));
  // With an empty record the screen shows the network error at once and leaves 提交 disabled, so no
  // modify request can be recorded.
  EXPECT_EQ(message(), "网络连接失败，请稍后再试");
  auto* submit = dynamic_cast<ui::Button*>(driver.findByText("提交"));
  ASSERT_NE(submit, nullptr);
  EXPECT_FALSE(submit->enabled());
  EXPECT_TRUE(sent.empty());
}

struct PwdCase {
  const char* name;
  const char* oldPassword;
  const char* newPassword;
  const char* confirmation;
  const char* shown;
  bool requestSent;
};

class PasswordTest : public MemberFixture, public ::testing::WithParamInterface<PwdCase> {};

TEST_P(PasswordTest, PasswordChecksThenChanges) {
  const auto& c = GetParam();
  logIn(42);
  modifyAnswer = answer(true, "修改密码成功");
  show(std::make_shared<WDRPersonalPwdController>(appContext));
  fill("原密码", c.oldPassword);
  fill("新密码", c.newPassword);
  fill("确认密码", c.confirmation);
  driver.tapText("提交");
  EXPECT_EQ(message(), std::string(c.shown));
  ASSERT_EQ(sent.size(), c.requestSent ? 1u : 0u);
  if (c.requestSent) {
    EXPECT_EQ(sent[0].memberId, 42);
    EXPECT_EQ(sent[0].password, std::string(c.oldPassword));
    // `newPasswords` records the new password of each request separately, because
    // `sent[0].password` holds the old one.
    EXPECT_EQ(newPasswords[0], c.newPassword);
    EXPECT_EQ(nav->topViewController(), base.get());
  }
}

// Five and Sixteen lie just outside the 6–15 length range, and Six and Fifteen sit on its edges.
// Five and Sixteen have matching confirmations, so only the length check can refuse them.
INSTANTIATE_TEST_SUITE_P(
    Cases, PasswordTest,
    ::testing::Values(
        PwdCase{"NoOld", "", "123456", "123456", "请输入原密码", false},
        PwdCase{"NoNew", "old123", "", "", "请输入新密码", false},
        PwdCase{"Five", "old123", "12345", "12345", "请输入6-15位数字或字母", false},
        PwdCase{"Sixteen", "old123", "1234567890123456", "1234567890123456", "请输入6-15位数字或字母", false},
        PwdCase{"NoConfirmation", "old123", "123456", "", "请输入确认密码", false},
        PwdCase{"Mismatch", "old123", "123456", "654321", "两次密码不一致", false},
        PwdCase{"Six", "old123", "123456", "123456", "修改密码成功", true},
        PwdCase{"Fifteen", "old123", "123456789012345", "123456789012345", "修改密码成功", true}),
    [](const auto& info) { return std::string(info.param.name); });

// A failed answer shows the server's text unchanged, and the password screen stays on top.
TEST_F(MemberFixture, WrongOldPasswordKeepsTheScreen) {
  logIn(42);
  modifyAnswer = answer(false, "原密码错误");
  show(std::make_shared<WDRPersonalPwdController>(appContext));
  fill("原密码", "wrong1");
  fill("新密码", "123456");
  fill("确认密码", "123456");
  driver.tapText("提交");
  EXPECT_EQ(message(), "原密码错误");
  EXPECT_EQ(topScreen(), "WDRPersonalPwdController");
}

}  // namespace
}  // namespace wandora::testing
