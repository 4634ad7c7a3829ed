#include <gtest/gtest.h>

#include "CannedServer.h"
#include "platform/Log.h"
#include "platform/testing/TestContext.h"
#include "server/WDRMemberService.h"

namespace wandora {
namespace {

class MemberServiceTest : public ::testing::Test {
 protected:
  MemberServiceTest() { context_.context().configOverrides["Web API"] = server_.base(); }
  platform::testing::TestContext context_;
  testing::CannedServer server_;
};

TEST_F(MemberServiceTest, LoginSendsFormValuesIntactAndNeverLogsThePassword) {
  platform::LogCapture log;
  server_.answer("member!login.action", R"({"result":1,"message":"登录成功","member":{"id":"77"}})");
  WDRMember member;
  member.mobile = "13800000000";
  member.password = "p&ss=w+rd%";  // would split into extra parameters unencoded
  auto answer = WDRMemberService::login(member);
  ASSERT_TRUE(answer);
  EXPECT_TRUE(answer->success);
  EXPECT_EQ(answer->message, "登录成功");
  EXPECT_EQ(answer->memberId, 77);

  auto request = server_.last("member!login.action");
  ASSERT_TRUE(request);
  EXPECT_EQ(request->params.size(), 3u);
  EXPECT_EQ(request->params["member.mobile"], "13800000000");
  EXPECT_EQ(request->params["member.password"], "p&ss=w+rd%");
  EXPECT_EQ(request->params["member.imsi"], "(null)");  // log-in screens leave imsi absent
  for (const auto& line : log.lines())
    EXPECT_EQ(line.find("w+rd"), std::string::npos) << line;
}

TEST_F(MemberServiceTest, LoginFailuresGiveTheServerMessageOrNothing) {
  WDRMember member;
  member.mobile = "13800000000";
  member.password = "secret1";

  server_.answer("member!login.action", R"({"result":0,"message":"密码错误","member":null})");
  auto refused = WDRMemberService::login(member);
  ASSERT_TRUE(refused);
  EXPECT_FALSE(refused->success);
  EXPECT_EQ(refused->message, "密码错误");
  EXPECT_EQ(refused->memberId, 0);

  // Only 1 means success for a log-in.
  server_.answer("member!login.action", R"({"result":2,"message":"x"})");
  EXPECT_FALSE(WDRMemberService::login(member)->success);

  for (const char* broken : {"<html>500</html>", "[]", "null"}) {
    server_.answer("member!login.action", broken, 500);
    EXPECT_FALSE(WDRMemberService::login(member)) << broken;
  }
  context_.context().configOverrides["Web API"] = "http://127.0.0.1:1/";
  EXPECT_FALSE(WDRMemberService::login(member));
}

TEST_F(MemberServiceTest, RegistrationReadsTheNewIdentifier) {
  server_.answer("member!moblieRegister.action", R"({"result":1,"message":"注册成功","id":501})");
  WDRMember member;
  member.mobile = "13900000000";
  member.password = "abcdef";
  auto answer = WDRMemberService::regist(member);
  ASSERT_TRUE(answer);
  EXPECT_TRUE(answer->success);
  EXPECT_EQ(answer->id, 501);
  auto request = server_.last("member!moblieRegister.action");
  EXPECT_EQ(request->body, "member.mobile=13900000000&member.password=abcdef");
}

TEST_F(MemberServiceTest, MemberByIdIsEmptyWhenTheAnswerHasNone) {
  server_.answer("member!getMemberById.action",
                 R"({"member":{"id":9,"loginName":"lee","email":null,"qq":"12345","shotName":"小李",)"
                 R"("memberName":"李","mobile":"13700000000"}})");
  auto member = WDRMemberService::getMemberById(9);
  EXPECT_EQ(member.memberId, 9);
  EXPECT_EQ(member.loginName, "lee");
  EXPECT_FALSE(member.email);
  EXPECT_EQ(member.shotName, "小李");
  EXPECT_EQ(server_.last("member!getMemberById.action")->body, "id=9");

  for (const char* answer : {R"({"member":null})", R"({"member":{}})", R"({})", "garbage"}) {
    server_.answer("member!getMemberById.action", answer);
    auto empty = WDRMemberService::getMemberById(9);
    EXPECT_TRUE(empty.empty()) << answer;
  }
}

TEST_F(MemberServiceTest, ProfileAndPasswordChangesReadResultAsTruth) {
  server_.answer("member!modify.action", R"({"result":true,"message":"修改成功"})");
  WDRMember member;
  member.memberId = 12;
  member.loginName = "a b";
  member.email = "a@b.cn";
  auto saved = WDRMemberService::modifyInfo(member);
  ASSERT_TRUE(saved);
  EXPECT_TRUE(saved->success);
  EXPECT_EQ(server_.last("member!modify.action")->body,
            "member.id=12&member.loginName=a%20b&member.email=a%40b.cn&member.qq=%28null%29"
            "&member.memberName=%28null%29&member.shotName=%28null%29");
  // "(null)" goes through the encoder, so the server sees the literal text.
  EXPECT_EQ(server_.last("member!modify.action")->params["member.qq"], "(null)");

  server_.answer("member!modifyPwd.action", R"({"result":false,"message":"原密码错误"})");
  member.password = "old-pw";
  auto changed = WDRMemberService::modifyPwd(member, "new&pw");
  ASSERT_TRUE(changed);
  EXPECT_FALSE(changed->success);
  EXPECT_EQ(changed->message, "原密码错误");
  auto request = server_.last("member!modifyPwd.action");
  EXPECT_EQ(request->params["member.password"], "old-pw");
  EXPECT_EQ(request->params["newPassword"], "new&pw");
}

TEST_F(MemberServiceTest, WeiboLoginGivesTheLinkedMemberAsText) {
  platform::LogCapture log;
  server_.answer("member!checkWeiBoAccount.action", R"({"id":314})");
  WDRWeiboAccount account{"u-1", "微博用户", "http://img/1.png"};
  EXPECT_EQ(WDRMemberService::weiboLogin(account, WDRMemberService::kWeiboTypeTencent), "314");
  auto request = server_.last("member!checkWeiBoAccount.action");
  EXPECT_EQ(request->params["member.wtype"], "2");
  EXPECT_EQ(request->params["member.wid"], "u-1");
  EXPECT_EQ(request->params["member.imsi"], context_.device().identifier());
  EXPECT_EQ(request->params["member.member.photo"], "http://img/1.png");
  EXPECT_TRUE(log.contains(R"(weiboLogin response:{"id":314})"));

  server_.answer("member!checkWeiBoAccount.action", R"({"id":null})");
  EXPECT_FALSE(WDRMemberService::weiboLogin(account, 1));
  server_.answer("member!checkWeiBoAccount.action", "", 200);
  EXPECT_FALSE(WDRMemberService::weiboLogin(account, 1));
}

}  // namespace
}  // namespace wandora
