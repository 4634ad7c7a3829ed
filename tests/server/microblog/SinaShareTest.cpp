/*
 * Tests the Sina share flow on top of the SocialServer. It covers the mention text, logging in
 * through the authorisation page, the optional topic join report made before sending, and how the
 * router turns service answers into notices for the screen. The fixture wires WDRSinaShare's send
 * answers into notices and counts follow answers separately, so a test can see which label an
 * answer reached. send returns a Step: a login to start, a sent request, or a refused topic
 * report.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

#include "SocialServer.h"
#include "platform/KeyStore.h"
#include "platform/testing/TestContext.h"
#include "server/WDRAppCache.h"
#include "server/WDRMicroBoService.h"
#include "server/microblog/WDRSinaShare.h"
#include "store/dao/WDRAppStoreDao.h"

namespace wandora {
namespace {

class SinaShareTest : public ::testing::Test {
 protected:
  SinaShareTest() {
    server.configure(test.context());
    sina = WDRSinaWeibo();  // takes the service address just configured
    test.context().services[platform::kKeyStoreService] =
        std::make_shared<platform::FileKeyStore>(test.home() / "keystore.json");
    std::filesystem::create_directories(test.home() / "Documents");
    WDRAppStoreDao().createTable();
    // Stores the topic that the hotspot lookups in the topic tests find.
    server.data.putGambit(2, 0, {7, "漫游西湖", "说说你眼中的西湖", "xihu-2012-spring"});
    // The screen shows what the "sendAction" answers lead to; follow answers
    // must never end up there.
    WDRSinaShare::routeSendAnswers(router,
                                   [this](const WDRSinaShare::Notice& notice) { notices.push_back(notice); });
    // Follow answers get their own handlers, so any that reached the send notices would show up as
    // a notice rather than in this count.
    router.on(WDRSinaRequestRouter::kFollow, {[this](const WDRMicroblogResult&) { ++followAnswers; },
                                              [this](const WDRMicroblogResult&) { ++followAnswers; }});
  }

  // Authorises the Sina account as the library's web view would.
  void logIn() {
    // The authorisation address is absolute; cutting off the base gives the path the server
    // expects.
    auto page = server.get(sina.authorizeUrl().substr(server.base().size()));
    ASSERT_TRUE(page);
    std::smatch match;
    ASSERT_TRUE(std::regex_search(page->body, match, std::regex(R"re(id="grant" href="([^"]+)")re")));
    // The link is read from HTML, so "&amp;" is turned back into "&" before it is followed.
    std::string href = std::regex_replace(match[1].str(), std::regex("&amp;"), "&");
    auto granted = server.get(href);
    ASSERT_TRUE(granted);
    // The code is read from the redirect's Location address and exchanged for the account's token.
    auto code = sina.codeFromUrl(granted->get_header_value("Location"));
    ASSERT_TRUE(code);
    ASSERT_TRUE(sina.logInWithCode(*code));
    // The account name is set by hand because the join report takes it as weiboId; the value comes
    // first, then the key.
    WDRAppCache::setStoreCacheValue(std::string("西湖旅人"), std::string("SINA_WEIBO_KEY"));
  }

  std::vector<std::string> sinaTexts() {
    std::vector<std::string> texts;
    // Only statuses published to the sina service count.
    for (const auto& status : server.world.published)
      if (status.service == "sina") texts.push_back(status.text);
    return texts;
  }

  platform::testing::TestContext test;
  testing::SocialServer server;
  WDRSinaWeibo sina;
  WDRSinaRequestRouter router;
  std::vector<WDRSinaShare::Notice> notices;
  int followAnswers = 0;
};

TEST(SinaShareText, MentionJoinsDependOnTheTopic) {
  WDRGambit none;
  WDRGambit topic;
  topic.gambitId = 7;
  WDRGambit cancelled;
  cancelled.gambitId = -1;
  // Without a topic, or with gambitId -1, a space goes before the mention; a real topic id gets
  // the mention straight after the text.
  EXPECT_EQ(WDRSinaShare::serviceText("我在断桥,到此一游!", none), "我在断桥,到此一游! @漫途客官方");
  EXPECT_EQ(WDRSinaShare::serviceText("我在断桥,到此一游!", cancelled), "我在断桥,到此一游! @漫途客官方");
  EXPECT_EQ(WDRSinaShare::serviceText("#漫游西湖#说说", topic), "#漫游西湖#说说@漫途客官方");
}

TEST_F(SinaShareTest, WithoutAccountTheLogInStartsAndNothingIsSent) {
  // Without a logged-in account, send asks for a login and makes no request.
  EXPECT_EQ(WDRSinaShare::send(sina, router, "断桥", std::nullopt, WDRGambit{}), WDRSinaShare::Step::kLogIn);
  EXPECT_TRUE(server.world.published.empty());
  EXPECT_TRUE(notices.empty());
}

TEST_F(SinaShareTest, WithoutTopicSendsWithSpacedMentionAndRoutesTheAnswer) {
  logIn();
  EXPECT_EQ(WDRSinaShare::send(sina, router, "我在断桥,到此一游!", std::nullopt, WDRGambit{}),
            WDRSinaShare::Step::kSent);
  EXPECT_EQ(sinaTexts(), std::vector<std::string>{"我在断桥,到此一游! @漫途客官方"});
  EXPECT_TRUE(server.data.joins().empty());  // no topic, no report
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices[0].message, "微博发送成功！");
  // The success notice has an empty title and goBack set.
  EXPECT_EQ(notices[0].title, "");
  EXPECT_TRUE(notices[0].goBack);

  // The service refuses the same text again: reported as a repeat, and back.
  EXPECT_EQ(WDRSinaShare::send(sina, router, "我在断桥,到此一游!", std::string("\xFF\xD8 jpeg"), WDRGambit{}),
            WDRSinaShare::Step::kSent);
  ASSERT_EQ(notices.size(), 2u);
  EXPECT_EQ(notices[1].message, "微博内容重复！");
  EXPECT_TRUE(notices[1].goBack);
  // No follow answer arose during these sends, so none reached the counter.
  EXPECT_EQ(followAnswers, 0);
}

TEST_F(SinaShareTest, WithTopicReportsTypedTextThenSendsMentionDirectly) {
  logIn();
  auto gambit = WDRMicroBoService::getGambitsWithCityId(1, WDRMicroBoService::kKindHotspot, 12);
  ASSERT_TRUE(gambit.hasTopic());
  std::string typed = "我在断桥,到此一游!" + gambit.topicSuffix();
  EXPECT_EQ(WDRSinaShare::send(sina, router, typed, std::nullopt, gambit), WDRSinaShare::Step::kSent);

  auto joins = server.data.joins();
  ASSERT_EQ(joins.size(), 1u);
  EXPECT_EQ(joins[0].shareContent, typed);  // without the mention
  EXPECT_EQ(joins[0].weiboId, "西湖旅人");
  // The report carries the cached account name and weiboType 1 for this service.
  EXPECT_EQ(joins[0].weiboType, 1);
  // Because a topic is present, the mention follows the typed text with no space.
  EXPECT_EQ(sinaTexts(), std::vector<std::string>{typed + "@漫途客官方"});
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices[0].message, "微博发送成功！");
}

TEST_F(SinaShareTest, RefusedOrUnansweredTopicReportSendsNothing) {
  logIn();
  auto gambit = WDRMicroBoService::getGambitsWithCityId(1, WDRMicroBoService::kKindHotspot, 12);
  ASSERT_TRUE(gambit.hasTopic());
  auto forged = gambit;
  forged.gambitToken = "not-the-topic-token";
  // A report with a token the server does not accept stops the share before anything goes to the
  // service.
  EXPECT_EQ(WDRSinaShare::send(sina, router, "断桥", std::nullopt, forged),
            WDRSinaShare::Step::kTopicRefused);

  // An unreachable Web API gives the same step as a refusal.
  test.context().configOverrides["Web API"] = "http://127.0.0.1:1/api/";
  EXPECT_EQ(WDRSinaShare::send(sina, router, "断桥", std::nullopt, gambit),
            WDRSinaShare::Step::kTopicRefused);

  EXPECT_TRUE(sinaTexts().empty());
  // The send notices stay empty, so for this step the caller shows topicRefusedNotice itself.
  EXPECT_TRUE(notices.empty());
  auto notice = WDRSinaShare::topicRefusedNotice();
  EXPECT_EQ(notice.title, "温馨提示");
  EXPECT_EQ(notice.message, "发送失败");
}

TEST(SinaRequestRouter, AnswersGoToTheirLabelOnly) {
  WDRSinaRequestRouter router;
  std::vector<std::string> seen;
  router.on("sendAction", {[&](const WDRMicroblogResult&) { seen.push_back("send ok"); },
                           [&](const WDRMicroblogResult&) { seen.push_back("send failed"); }});
  router.on("requestUserInfoById", {[&](const WDRMicroblogResult&) { seen.push_back("user ok"); },
                                    [&](const WDRMicroblogResult&) { seen.push_back("user failed"); }});
  WDRMicroblogResult object{true, 200, R"({"id":1})", 0, ""};
  WDRMicroblogResult notObject{true, 200, "[]", 0, ""};
  WDRMicroblogResult refused{false, 400, R"({"error_code":20019})", 20019, "repeat content!"};
  // A success with a JSON object body reaches the success handler, and a refusal reaches the
  // failure handler of its own label.
  EXPECT_TRUE(router.deliver("sendAction", object));
  EXPECT_TRUE(router.deliver("requestUserInfoById", refused));
  // A success whose body is not a JSON object still goes to the failure handler.
  EXPECT_TRUE(router.deliver("sendAction", notObject));
  // An unregistered label returns false and calls no handler.
  EXPECT_FALSE(router.deliver("WEIBO_ACTION_NAME_FOLLOW", object));
  EXPECT_EQ(seen, (std::vector<std::string>{"send ok", "user failed", "send failed"}));
}

}  // namespace
}  // namespace wandora
