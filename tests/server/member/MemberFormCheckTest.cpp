#include <gtest/gtest.h>

#include "server/WDRCommentService.h"
#include "server/WDRMemberFormCheck.h"

namespace wandora {
namespace {

using Check = WDRMemberFormCheck;

std::string message(const std::optional<std::string>& result) {
  return result.value_or("ok");
}

TEST(MemberFormCheckTest, RegistrationChecksInOrder) {
  struct Case {
    const char* name;
    const char* password;
    const char* confirmation;
    const char* expected;
  };
  const Case cases[] = {
      {"", "123456", "123456", "用户名,密码,密码确认不能为空"},
      {"13800138000", "123456", "", "用户名,密码,密码确认不能为空"},
      {"13800138000", "12345", "12345", "密码不正确,请输入6-15位数字或者字母"},
      {"13800138000", "1234567890123456", "1234567890123456", "密码不正确,请输入6-15位数字或者字母"},
      {"13800138000", "123456", "123457", "两次密码输入不一致"},
      {"abc", "123456", "123456", "用户名格式不正确,请输入正确的手机号码"},  // checked last
      {"13800138000", "123456", "123456", "ok"},
      {"13800138000", "123456789012345", "123456789012345", "ok"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(message(Check::registration(c.name, c.password, c.confirmation)), c.expected)
        << c.name << " / " << c.password;
  }
  // The combined screen checks neither length nor number.
  EXPECT_EQ(message(Check::quickRegistration("abc", "1", "1")), "ok");
  EXPECT_EQ(message(Check::quickRegistration("abc", "1", "2")), "两次密码输入不一致");
  EXPECT_EQ(message(Check::login("13800138000", "")), "用户名或密码为空");
}

TEST(MemberFormCheckTest, ProfileAndPasswordChange) {
  EXPECT_EQ(message(Check::profile("", "a@b.cn", "")), "请输入登录名");
  EXPECT_EQ(message(Check::profile("lee", "", "")), "请输入邮箱");
  EXPECT_EQ(message(Check::profile("lee", "abc", "")), "请输入正确的邮箱");
  EXPECT_EQ(message(Check::profile("lee", "a@b.cn", "")), "ok");  // an empty QQ passes
  EXPECT_EQ(message(Check::profile("lee", "a@b.cn", "qq")), "请输入正确的QQ号码");

  EXPECT_EQ(message(Check::passwordChange("", "123456", "123456")), "请输入原密码");
  EXPECT_EQ(message(Check::passwordChange("old", "", "")), "请输入新密码");
  EXPECT_EQ(message(Check::passwordChange("old", "12345", "12345")), "请输入6-15位数字或字母");
  EXPECT_EQ(message(Check::passwordChange("old", "123456", "")), "请输入确认密码");
  EXPECT_EQ(message(Check::passwordChange("old", "123456", "654321")), "两次密码不一致");
  EXPECT_EQ(message(Check::passwordChange("old", "密码密码密码", "密码密码密码")), "ok");  // six characters
}

TEST(MemberFormCheckTest, TravelNoteAndFeedback) {
  EXPECT_EQ(message(Check::travelNote("", "x")), "请输入游记标题");
  EXPECT_EQ(message(Check::travelNote(" 西湖", "x")), "标题首字母不能为空格");
  EXPECT_EQ(message(Check::travelNote("西 湖", "x")), "ok");
  EXPECT_EQ(message(Check::travelNote("西湖", "请输入游记内容")), "请输入游记内容");
  EXPECT_EQ(message(Check::travelNote("西湖", "")), "请输入游记内容");

  EXPECT_EQ(message(Check::feedback("", "")), "请输入您的建议");
  EXPECT_EQ(message(Check::feedback("好", "")), "ok");
  EXPECT_EQ(message(Check::feedback("好", "abc")), "邮箱格式不正确");
}

TEST(MemberCommentSplit, GuideAndHotspotListsDropCitylessHotspotComments) {
  auto comment = [](int id, int type, std::optional<std::string> city) {
    WDRComment c;
    c.commentId = id;
    c.commentType = type;
    c.city.cityName = std::move(city);
    return c;
  };
  auto lists = WDRCommentService::splitMemberComments({comment(1, 1, std::nullopt), comment(2, 2, "杭州"),
                                                       comment(3, 2, std::nullopt), comment(4, 3, "杭州")});
  ASSERT_EQ(lists.guide.size(), 1u);
  EXPECT_EQ(lists.guide[0].commentId, 1);
  ASSERT_EQ(lists.hotspot.size(), 1u);
  EXPECT_EQ(lists.hotspot[0].commentId, 2);
}

}  // namespace
}  // namespace wandora
