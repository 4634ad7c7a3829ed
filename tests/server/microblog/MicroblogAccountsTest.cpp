/*
 * Runs the full account flows against the SocialServer: request token, authorisation page,
 * verifier or pin, completion, sharing, and switching or unbinding. The fixture configures the
 * server and backs tokens with a FileKeyStore. It also creates Documents and the app store table
 * before WDRAppCache is used, and value() reads that cache. The checks show bound names and ids
 * kept in the cache while tokens live in the key store.
 */
#include <gtest/gtest.h>

#include <regex>

#include "SocialServer.h"
#include "platform/KeyStore.h"
#include "platform/testing/TestContext.h"
#include "server/WDRAppCache.h"
#include "server/microblog/WDRMicroblogAccounts.h"
#include "server/microblog/WDRMicroblogTokens.h"
#include "store/dao/WDRAppStoreDao.h"

namespace wandora {
namespace {

class MicroblogAccountsTest : public ::testing::Test {
 protected:
  MicroblogAccountsTest() {
    server.configure(test.context());
    test.context().services[platform::kKeyStoreService] =
        std::make_shared<platform::FileKeyStore>(test.home() / "keystore.json");
    std::filesystem::create_directories(test.home() / "Documents");
    WDRAppStoreDao().createTable();
  }
  // Follows an authorisation page's grant link like a user would; the
  // answer to the grant (none when the page had no link).
  std::optional<httplib::Response> grant(const std::string& authorizeUrl) {
    // The authorize address is absolute, so the server's base is cut off to get the path
    // server.get takes.
    auto page = server.get(authorizeUrl.substr(server.base().size()));
    std::smatch match;
    std::regex link(R"re(id="grant" href="([^"]+)")re");
    // A missing page and a page without a grant link both give nullopt, so the caller asserts on
    // the grant alone.
    if (!page || !std::regex_search(page->body, match, link)) return std::nullopt;
    auto answer = server.get(match[1]);
    if (!answer) return std::nullopt;
    return *answer;
  }
  std::optional<std::string> value(const char* key) { return WDRAppCache::getStoreCacheValue(key); }

  platform::testing::TestContext test;
  testing::SocialServer server;
};

TEST_F(MicroblogAccountsTest, TencentBindSwitchAndUnbind) {
  WDRTencentWeibo client;
  auto request = client.requestToken();
  ASSERT_TRUE(request);
  auto granted = grant(client.authorizeUrl(request->key));
  ASSERT_TRUE(granted);
  // The grant answers with a redirect, and the verifier is read from its Location address.
  auto verifier = WDRTencentWeibo::verifierFromUrl(granted->get_header_value("Location"));
  ASSERT_TRUE(verifier);

  auto user = WDRMicroblogAccounts::completeTencent(client, *request, *verifier);
  ASSERT_TRUE(user);
  // Completion stores the screen name under QQ_WEIBO_KEY and the service's user id under
  // QQ_WEIBO_ID.
  EXPECT_EQ(value("QQ_WEIBO_KEY"), "xihu_traveller");
  EXPECT_EQ(value("QQ_WEIBO_ID"), server.world.tencentUser.id);
  ASSERT_TRUE(WDRMicroblogTokens::tencent());
  // The token goes to the key store; the legacy preference key stays empty.
  EXPECT_FALSE(test.context().preferences->value("tokenKey").has_value());

  using Outcome = WDRMicroblogAccounts::ShareOutcome;
  EXPECT_EQ(WDRMicroblogAccounts::shareToTencent(client, "我在断桥,到此一游!", std::nullopt),
            Outcome::kShared);
  ASSERT_EQ(server.world.published.size(), 1u);
  // Sharing appends "@漫途客官方 @漫途客" directly to the text, with no space before the first mention.
  EXPECT_EQ(server.world.published[0].text, "我在断桥,到此一游!@漫途客官方 @漫途客");
  // The service refuses a repeat inside a 200 answer: reported as a failure.
  EXPECT_EQ(WDRMicroblogAccounts::shareToTencent(client, "我在断桥,到此一游!", std::nullopt),
            Outcome::kFailed);

  // switchTencent drops the token and the name, so the next share fails at once, but keeps the id.
  WDRMicroblogAccounts::switchTencent();
  EXPECT_EQ(WDRMicroblogAccounts::shareToTencent(client, "no token", std::nullopt), Outcome::kFailed);
  EXPECT_FALSE(value("QQ_WEIBO_KEY"));
  EXPECT_TRUE(value("QQ_WEIBO_ID"));  // switching keeps the identifier
  EXPECT_FALSE(WDRMicroblogTokens::tencent());
  WDRMicroblogAccounts::unbindTencent();
  EXPECT_FALSE(value("QQ_WEIBO_ID"));
}

TEST_F(MicroblogAccountsTest, NetEaseBindShareAndRefusals) {
  WDRNetEaseWeibo client;
  auto request = client.requestToken();
  ASSERT_TRUE(request);
  auto granted = grant(client.authorizeUrl(request->key));
  ASSERT_TRUE(granted);
  // Tags are stripped from the grant page so the pin can be taken as the trailing digits of its
  // text.
  auto pin = WDRNetEaseWeibo::pinFromPageText(std::regex_replace(granted->body, std::regex("<[^>]*>"), ""));
  ASSERT_TRUE(pin);
  // A wrong pin leaves the account unbound, and the same request token still completes afterwards
  // with the right pin.
  EXPECT_FALSE(WDRMicroblogAccounts::completeNetEase(client, *request, "0000000"));
  ASSERT_TRUE(WDRMicroblogAccounts::completeNetEase(client, *request, *pin));
  EXPECT_EQ(value("WY_WEIBO_KEY"), "wy_traveller");
  EXPECT_EQ(value("WY_WEIBO_ID"), "3001001");
  // Binding also follows the account recorded as netease 3900000001 on the server.
  EXPECT_TRUE(server.world.follows.count({"netease", "3900000001"}));

  using Outcome = WDRMicroblogAccounts::ShareOutcome;
  EXPECT_EQ(WDRMicroblogAccounts::shareToNetEase(client, "杭州--[断桥] 西湖", std::string("png")),
            Outcome::kShared);
  // The last shared text, mentions included, is remembered under WY_LASTCONTEXT_KEY for the local
  // repeat check.
  EXPECT_EQ(value("WY_LASTCONTEXT_KEY"), "杭州--[断桥] 西湖@漫途客官方 @漫途客");
  ASSERT_EQ(server.world.published.size(), 1u);
  // With a picture, the published text carries the uploaded image address before the mentions.
  EXPECT_NE(server.world.published[0].text.find("/netease/images/1.jpg @漫途客官方 @漫途客"),
            std::string::npos);

  // The same text again is refused before any request.
  EXPECT_EQ(WDRMicroblogAccounts::shareToNetEase(client, "杭州--[断桥] 西湖", std::string("png")),
            Outcome::kRepeated);
  EXPECT_EQ(server.world.published.size(), 1u);

  // A text the service refuses is a failure and is not remembered.
  EXPECT_EQ(WDRMicroblogAccounts::shareToNetEase(client, "第二条", std::nullopt), Outcome::kShared);
  WDRAppCache::deleteStoreCache("WY_LASTCONTEXT_KEY");
  // With the remembered text cleared, the repeat reaches the service and is refused there.
  EXPECT_EQ(WDRMicroblogAccounts::shareToNetEase(client, "第二条", std::nullopt), Outcome::kFailed);
  EXPECT_FALSE(value("WY_LASTCONTEXT_KEY"));

  WDRMicroblogAccounts::unbindNetEase();
  EXPECT_FALSE(value("WY_WEIBO_KEY"));
  EXPECT_EQ(value("WY_WEIBO_ID"), "3001001");  // kept, as before
  EXPECT_FALSE(WDRNetEaseWeibo::hasToken());
}

}  // namespace
}  // namespace wandora
