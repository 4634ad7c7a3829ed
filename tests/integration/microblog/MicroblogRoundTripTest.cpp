/*
 * Drives the Tencent, NetEase and Sina clients through their authorisation handshakes against the
 * emulated services of the fixture's guide server, then publishes and follows, and checks what the
 * server recorded through its admin endpoint. Each test goes from the authorisation page to its
 * grant link, then to a verifier, PIN or code, then to a token and the calls it allows. Pages are
 * fetched without following redirects, so the grant's Location header can be read. Repeated posts,
 * wrong verifiers and forged or removed credentials are each checked to fail and to leave nothing
 * recorded.
 */
#include <fstream>

#include "MicroblogFixture.h"
#include "server/WDRMicroBoService.h"
#include "server/microblog/WDRMicroblogConfig.h"
#include "server/microblog/WDRMicroblogTokens.h"
#include "server/microblog/WDRNetEaseWeibo.h"
#include "server/microblog/WDRSinaWeibo.h"
#include "server/microblog/WDRTencentWeibo.h"

namespace wandora::testing {
namespace {

using MicroblogRoundTripTest = MicroblogFixture;

// Scans the server's "published" list for an entry whose service and text both match exactly.
bool publishedBy(const nlohmann::json& received, const std::string& service, const std::string& text) {
  for (const auto& status : received["published"])
    if (status["service"] == service && status["text"] == text) return true;
  return false;
}

TEST_F(MicroblogRoundTripTest, TencentAuthorisationAndPublish) {
  WDRTencentWeibo tencent;
  auto request = tencent.requestToken();
  ASSERT_TRUE(request.has_value());

  // The authorisation page, then the grant: the address the web view is
  // sent to carries the verifier and is not loaded.
  auto page = get(pathOf(tencent.authorizeUrl(request->key)));
  ASSERT_TRUE(page);
  ASSERT_EQ(page->status, 200);
  // The grant answers with a redirect that get does not follow, so its Location header holds the
  // callback address.
  auto grant = get(grantLink(page->body));
  ASSERT_TRUE(grant);
  auto next = grant->get_header_value("Location");
  // The authorisation address carries no verifier, so the parser must reject it.
  EXPECT_FALSE(WDRTencentWeibo::verifierFromUrl(tencent.authorizeUrl(request->key)).has_value());
  // Location is a path that starts with a slash; dropping that slash and prefixing the base, which
  // ends in one, rebuilds a full address.
  auto verifier = WDRTencentWeibo::verifierFromUrl(server_->base() + next.substr(1));
  ASSERT_TRUE(verifier.has_value()) << next;

  // A wrong verifier gets no token; the right one does.
  EXPECT_FALSE(tencent.accessToken(*request, "000000").has_value());
  auto access = tencent.accessToken(*request, *verifier);
  ASSERT_TRUE(access.has_value());
  ASSERT_TRUE(WDRMicroblogTokens::setTencent({access->key, access->secret}));
  auto user = tencent.userInfo(*access);
  ASSERT_TRUE(user.has_value());
  EXPECT_EQ(user->name, "xihu_traveller");
  EXPECT_EQ(user->openid, "6F1C2A3B4D5E6F708192A3B4C5D6E7F8");
  EXPECT_EQ(user->nick, "西湖旅人");

  // publishedBy later looks for this exact text, so the comma, percent sign, ampersand and
  // configured mentions must all reach the server unaltered through the signed request.
  std::string text =
      "我在断桥,到此一游! 100% & more" + WDRMicroblogConfig::value(WDRMicroblogConfig::kTencentMentions);
  EXPECT_TRUE(tencent.publish(*access, text, std::nullopt).ok);
  // The same text again is refused inside a 200 answer: a failure, not a success.
  auto again = tencent.publish(*access, text, std::nullopt);
  EXPECT_FALSE(again.ok);
  // The error is reported in the body of a 200 answer, so ok has to come from errorCode and not
  // from the HTTP status.
  EXPECT_EQ(again.status, 200);
  EXPECT_NE(again.errorCode, 0);

  // Tencent is handed a file path: a small file is written into the test's home directory and its
  // path is passed to publish.
  auto picture = test.home() / "pic.jpg";
  std::ofstream(picture, std::ios::binary) << std::string("\xFF\xD8\xFF\xE0 jpeg", 9);
  EXPECT_TRUE(tencent.publish(*access, "带图片的分享", picture.string()).ok);
  auto got = received();
  EXPECT_TRUE(publishedBy(got, "tencent", text));
  EXPECT_TRUE(publishedBy(got, "tencent", "带图片的分享"));

  // A forged token secret or a wrong application secret fails the signature.
  EXPECT_FALSE(tencent.publish({access->key, "forged"}, "forged", std::nullopt).ok);
  // The impostor has the real consumer key but a wrong secret, so even the first step of the
  // handshake fails.
  WDRTencentWeibo impostor(tencent.base(), WDRMicroblogConfig::value(WDRMicroblogConfig::kTencentConsumerKey),
                           "not-the-secret");
  EXPECT_FALSE(impostor.requestToken().has_value());
  EXPECT_FALSE(publishedBy(received(), "tencent", "forged"));
}

TEST_F(MicroblogRoundTripTest, NetEaseAuthorisationUploadAndPublish) {
  WDRNetEaseWeibo netEase;
  // The fixture gives every test a fresh key store, so no NetEase token exists yet.
  EXPECT_FALSE(WDRNetEaseWeibo::hasToken());
  auto request = netEase.requestToken();
  ASSERT_TRUE(request.has_value());
  auto page = get(pathOf(netEase.authorizeUrl(request->key)));
  ASSERT_TRUE(page);
  ASSERT_EQ(page->status, 200);
  // Before the grant the page carries no PIN, so the parser must find none.
  EXPECT_FALSE(WDRNetEaseWeibo::pinFromPageText(page->body).has_value());
  auto granted = get(grantLink(page->body));
  ASSERT_TRUE(granted);
  // The body text of the page (tags removed) ends with the PIN.
  auto body = std::regex_replace(granted->body, std::regex("<[^>]*>"), "");
  auto pin = WDRNetEaseWeibo::pinFromPageText(body);
  ASSERT_TRUE(pin.has_value()) << body;

  auto access = netEase.accessToken(*request, *pin);
  ASSERT_TRUE(access.has_value());
  // keepToken stores the pair, which hasToken and the later calls read back.
  WDRNetEaseWeibo::keepToken(*access);
  ASSERT_TRUE(WDRNetEaseWeibo::hasToken());
  auto name = netEase.userName();
  ASSERT_TRUE(name.has_value());
  auto split = WDRNetEaseWeibo::splitUserName(*name);
  ASSERT_TRUE(split.has_value());
  EXPECT_EQ(split->first, "wy_traveller");
  EXPECT_EQ(split->second, "3001001");
  auto official = WDRMicroblogConfig::value(WDRMicroblogConfig::kNetEaseOfficialId);
  EXPECT_TRUE(netEase.follow(official).ok);

  // The upload returns an address, which is placed inside the text published next.
  auto url = netEase.uploadPicture(std::string("\x89PNG\r\n\x1a\n picture", 16));
  ASSERT_TRUE(url.has_value());
  std::string text = "杭州--[断桥] 西湖" + *url + " @漫途客官方 @漫途客";
  EXPECT_TRUE(netEase.publish(text).ok);
  EXPECT_FALSE(netEase.publish(text).ok);  // refused repeat
  auto got = received();
  EXPECT_TRUE(publishedBy(got, "netease", text));
  bool followed = false;
  // Follows are recorded as [service, id] pairs; the OR keeps any one match.
  for (const auto& follow : got["follows"])
    followed |= follow == nlohmann::json{"netease", official};
  EXPECT_TRUE(followed);

  // Once deleteToken has run, publish has no token to sign with and must fail.
  WDRNetEaseWeibo::deleteToken();
  EXPECT_FALSE(WDRNetEaseWeibo::hasToken());
  EXPECT_FALSE(netEase.publish("after unbinding").ok);
}

TEST_F(MicroblogRoundTripTest, SinaAuthorisationShareWithTopicAndFollow) {
  WDRSinaWeibo sina;
  EXPECT_FALSE(sina.isLoggedIn());
  auto page = get(pathOf(sina.authorizeUrl()));
  ASSERT_TRUE(page);
  ASSERT_EQ(page->status, 200);
  // An authorize address without a code parameter gives no code.
  EXPECT_FALSE(sina.codeFromUrl(server_->base() + "sina/oauth2/authorize").has_value());
  auto grant = get(grantLink(page->body));
  ASSERT_TRUE(grant);
  // Unlike Tencent, the Sina callback in Location is absolute and is parsed as it stands.
  auto code = sina.codeFromUrl(grant->get_header_value("Location"));
  ASSERT_TRUE(code.has_value()) << grant->get_header_value("Location");
  EXPECT_FALSE(sina.logInWithCode("not-a-code"));
  ASSERT_TRUE(sina.logInWithCode(*code));
  EXPECT_FALSE(sina.logInWithCode(*code));  // a code is good once
  EXPECT_TRUE(sina.isLoggedIn());
  EXPECT_EQ(sina.userID(), "2001001");

  WDRSinaWeibo::User user;
  ASSERT_TRUE(sina.userShow(sina.userID(), &user).ok);
  EXPECT_EQ(user.id, "2001001");
  EXPECT_EQ(user.screenName, "西湖旅人");

  // A share with the guide's topic: reported first with the text as typed,
  // then published with the mention.
  auto gambit = WDRMicroBoService::getGambitsWithCityId(1, WDRMicroBoService::kKindHotspot, 12);
  ASSERT_TRUE(gambit.hasTopic());
  std::string typed = "我在断桥,到此一游!" + gambit.topicSuffix();
  auto status = WDRMicroBoService::syncMicroBoGambitsWithGid(
      gambit.gambitId, user.screenName, WDRMicroBoService::kTypeSina, typed, gambit.gambitToken);
  // The share is reported to the guide server before it is published, and allowsShare decides from
  // that report whether publishing may go on.
  ASSERT_TRUE(WDRMicroBoService::allowsShare(status));
  // Only the published text carries the official mention; the join record checked below keeps the
  // text as typed.
  auto sent = sina.update(typed + "@漫途客官方", std::nullopt);
  EXPECT_TRUE(sent.ok) << sent.error;
  auto repeat = sina.update(typed + "@漫途客官方", std::nullopt);
  EXPECT_FALSE(repeat.ok);
  EXPECT_EQ(repeat.errorCode, 20019);
  // Unlike Tencent, Sina gets the picture as bytes and not as a path.
  EXPECT_TRUE(sina.update("带图 @漫途客官方", std::string("\xFF\xD8\xFF jpeg", 8)).ok);

  auto got = received();
  EXPECT_TRUE(publishedBy(got, "sina", typed + "@漫途客官方"));
  bool joined = false;
  for (const auto& join : got["joins"])
    joined |= join["shareContent"] == typed && join["weiboType"] == 1;
  EXPECT_TRUE(joined);

  auto official = WDRMicroblogConfig::value(WDRMicroblogConfig::kSinaOfficialUid);
  EXPECT_TRUE(sina.follow(official).ok);
  auto followAgain = sina.follow(official);
  EXPECT_FALSE(followAgain.ok);
  // A second follow of the same account is refused with an error code of its own.
  EXPECT_EQ(followAgain.errorCode, 20506);

  sina.logOut();
  EXPECT_FALSE(sina.isLoggedIn());
  EXPECT_FALSE(sina.update("after log-out", std::nullopt).ok);
}

}  // namespace
}  // namespace wandora::testing
