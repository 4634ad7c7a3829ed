// The send of the three share screens against a table of service answers,
// and the topic report that comes before it.
#include "MicroblogScreenFixture.h"

namespace wandora::testing {
namespace {

using ShareSendTest = MicroblogScreenFixture;

struct SendCase {
  const char* name;
  const char* screen;
  WDRMicroblogResult answer;
  std::string message;  // the alert's message ("" when no alert)
  bool leaves;          // the share screen goes once the alert is closed
  std::string opens;    // the screen presented instead of an alert
};

TEST_F(ShareSendTest, ServiceAnswersAreToldAsTheyAre) {
  const std::vector<SendCase> cases = {
      {"sina sent", screens::kSinaSend, answered(200), "微博发送成功！", true, ""},
      {"sina refused", screens::kSinaSend, answered(400, 20019, "repeat content!"), "微博内容重复！", true,
       ""},
      {"sina time-out", screens::kSinaSend, noAnswer(), "网络连接失败，分享未发送，请稍后再试", false, ""},
      {"sina token expired", screens::kSinaSend, answered(401, 21327, "expired_token"), "", false,
       "SinaAuthorizeController"},
      {"tencent sent", screens::kQwSend, answered(200), "发送成功", true, ""},
      {"tencent refused inside a 200", screens::kQwSend, answered(200, 4, "重复发表"), "分享失败，请稍后再试",
       false, ""},
      {"tencent time-out", screens::kQwSend, noAnswer(), "网络连接失败，分享未发送，请稍后再试", false, ""},
      {"tencent token refused", screens::kQwSend, answered(401, 3, "check sign error"), "", false,
       "WDRQwViewController"},
      {"netease sent", screens::kWySend, answered(200), "分享成功", true, ""},
      {"netease refused", screens::kWySend, answered(400, 40025, "repeated content"), "分享失败，请稍后再试",
       false, ""},
      {"netease time-out", screens::kWySend, noAnswer(), "网络连接失败，分享未发送，请稍后再试", false, ""},
      {"netease token refused", screens::kWySend, answered(401, 401, "signature_invalid"), "", false,
       "WDRWyViewController"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WDRAppCache::setStoreCacheValue(std::string("xihu_traveller"), std::string("QQ_WEIBO_KEY"));
    WDRAppCache::setStoreCacheValue(std::string("wy_traveller"), std::string("WY_WEIBO_KEY"));
    WDRAppCache::deleteStoreCache("WY_LASTCONTEXT_KEY");
    sinaLoggedIn = tencentToken = netEaseToken = true;
    sent.clear();
    serviceAnswer = c.answer;
    showShare(c.screen);
    const std::string screenName = frontName();
    textView().setText("雪后的断桥");
    front()->navigationItem().rightBarButtonItem()->action();
    driver.settle();
    ASSERT_EQ(sent.size(), 1u);
    if (!c.opens.empty()) {
      EXPECT_EQ(driver.alert(), nullptr);
      EXPECT_EQ(frontName(), c.opens);
      continue;
    }
    ASSERT_NE(driver.alert(), nullptr);
    EXPECT_EQ(alertMessage(), c.message);
    driver.pressAlertButton("确定");
    driver.settle();
    driver.advance(1);
    EXPECT_EQ(frontName(), c.leaves ? "ViewController" : screenName);
    if (!c.leaves && c.answer.status == 0) {
      EXPECT_EQ(textView().text(), "雪后的断桥");  // nothing lost
    }
    // Only a share the service took is kept as the last NetEase text.
    if (std::string(c.screen) == screens::kWySend) {
      EXPECT_EQ(stored("WY_LASTCONTEXT_KEY").has_value(), c.answer.ok);
    }
  }
}

TEST_F(ShareSendTest, TopicReportGoesFirstWithTheTextAsTyped) {
  gambit.gambitId = 7;
  gambit.gambitTitle = "漫游西湖";
  gambit.gambitContent = "说说";
  WDRAppCache::setStoreCacheValue(std::string("西湖旅人"), std::string("SINA_WEIBO_KEY"));
  showShare(screens::kSinaSend);
  textView().setText("我在断桥#漫游西湖#说说");
  front()->navigationItem().rightBarButtonItem()->action();
  driver.settle();
  ASSERT_EQ(reported, std::vector<std::string>{"我在断桥#漫游西湖#说说"});
  ASSERT_EQ(sent, std::vector<std::string>{"我在断桥#漫游西湖#说说@漫途客官方"});
  EXPECT_EQ(alertMessage(), "微博发送成功！");
}

TEST_F(ShareSendTest, RefusedOrUnansweredTopicReportSendsNothing) {
  gambit.gambitId = 7;
  WDRAppCache::setStoreCacheValue(std::string("西湖旅人"), std::string("SINA_WEIBO_KEY"));
  for (const std::optional<std::string>& status :
       {std::optional<std::string>("0"), std::optional<std::string>()}) {
    reportStatus = status;
    sent.clear();
    showShare(screens::kSinaSend);
    front()->navigationItem().rightBarButtonItem()->action();
    driver.settle();
    EXPECT_TRUE(sent.empty());
    ASSERT_NE(driver.alert(), nullptr);
    EXPECT_EQ(driver.alert()->title(), "温馨提示");
    EXPECT_EQ(alertMessage(), "发送失败");
    driver.pressAlertButton("确定");
  }
}

// A library logged in with no name stored (an offline start forgets the
// names): the account is bound before the report names it.
TEST_F(ShareSendTest, SinaReportWithoutStoredNameBindsTheAccountFirst) {
  gambit.gambitId = 7;
  gambit.gambitTitle = "漫游西湖";
  WDRAppCache::setStoreCacheValue(std::string("42"), std::string(WDRAppCache::kStoreMemberIdKey));
  showShare(screens::kSinaSend);
  front()->navigationItem().rightBarButtonItem()->action();
  driver.settle();
  EXPECT_EQ(stored("SINA_WEIBO_KEY"), "西湖旅人");
  ASSERT_EQ(reportedAccounts.size(), 1u);
  EXPECT_EQ(reportedAccounts[0], "西湖旅人");
  EXPECT_EQ(sent.size(), 1u);
  driver.pressAlertButton("确定");
  driver.settle();

  // A binding that fails reports and sends nothing.
  WDRAppCache::deleteStoreCache("SINA_WEIBO_KEY");
  sinaProfileAnswer = answered(400, 21321, "applications over the unaudited use restrictions");
  reportedAccounts.clear();
  sent.clear();
  showShare(screens::kSinaSend);
  front()->navigationItem().rightBarButtonItem()->action();
  driver.settle();
  EXPECT_TRUE(reportedAccounts.empty());
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(alertMessage(), "微博登录失败\n错误编码:21321");
}

TEST_F(ShareSendTest, SinaWithoutAccountLogsInFirstAndSendsNothing) {
  sinaLoggedIn = false;
  showShare(screens::kSinaSend);
  front()->navigationItem().rightBarButtonItem()->action();
  driver.settle();
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(frontName(), "SinaAuthorizeController");
}

TEST_F(ShareSendTest, WithoutSinaAnswerTheTextWithoutSpaceOrTopicGoesWithAMention) {
  showShare(screens::kSinaSend);
  textView().setText("断桥");
  front()->navigationItem().rightBarButtonItem()->action();
  driver.settle();
  ASSERT_EQ(sent, std::vector<std::string>{"断桥 @漫途客官方"});
  EXPECT_TRUE(reported.empty());
}

}  // namespace
}  // namespace wandora::testing
