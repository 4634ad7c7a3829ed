/*
 * Fills every MicroblogServices entry with a lambda that calls the server classes. Most entries
 * build a new client object on each call instead of holding one. The Tencent and NetEase tokens
 * are read from their stores when a call is made, not when the table is built.
 */
#include "screens/microblog/MicroblogServices.h"

#include "server/WDRActivityService.h"
#include "server/WDRAppCache.h"
#include "server/WDRMicroBoService.h"
#include "server/microblog/WDRMicroblogAccounts.h"
#include "server/microblog/WDRMicroblogConfig.h"
#include "server/microblog/WDRNetEaseWeibo.h"
#include "server/microblog/WDROAuth1.h"

namespace wandora {

MicroblogServices MicroblogServices::defaults() {
  MicroblogServices s;
  s.gambit = [](std::int32_t cityId, int kind, std::int32_t objectId) {
    return WDRMicroBoService::getGambitsWithCityId(cityId, kind, objectId);
  };
  // The topic's id and token come from the gambit itself; the caller adds only the share's id,
  // type and text.
  s.reportShare = [](const WDRGambit& gambit, const std::optional<std::string>& weiboId, int weiboType,
                     const std::string& text) {
    return WDRMicroBoService::syncMicroBoGambitsWithGid(gambit.gambitId, weiboId, weiboType, text,
                                                        gambit.gambitToken);
  };

  s.sinaAuthorizeUrl = [](const std::string& state) {
    // The state is percent-encoded and appended after the service's own authorize address. For
    // example, a state of "a b" is added as "&state=a%20b".
    return WDRSinaWeibo().authorizeUrl() + "&state=" + WDROAuth1::percentEncode(state);
  };
  s.sinaRedirect = [] { return WDRMicroblogConfig::value(WDRMicroblogConfig::kSinaRedirect); };
  s.sinaLoggedIn = [] { return WDRSinaWeibo().isLoggedIn(); };
  s.sinaLogIn = [](const std::string& code) { return WDRSinaWeibo().logInWithCode(code); };
  s.sinaLogOut = [] { WDRSinaWeibo().logOut(); };
  // The profile asked for is the logged-in user's own, written into the caller's user object.
  s.sinaProfile = [](WDRSinaWeibo::User* user) {
    WDRSinaWeibo sina;
    return sina.userShow(sina.userID(), user);
  };
  s.sinaUpdate = [](const std::string& text, const std::optional<std::string>& picture) {
    return WDRSinaWeibo().update(text, picture);
  };
  s.sinaFollowGuide = [] {
    return WDRSinaWeibo().follow(WDRMicroblogConfig::value(WDRMicroblogConfig::kSinaOfficialUid));
  };

  s.tencentRequestToken = [] { return WDRTencentWeibo().requestToken(); };
  s.tencentAuthorizeUrl = [](const std::string& token) { return WDRTencentWeibo().authorizeUrl(token); };
  s.tencentComplete = [](const Token& requestToken, const std::string& verifier) {
    WDRTencentWeibo client;
    return WDRMicroblogAccounts::completeTencent(client, requestToken, verifier);
  };
  s.tencentHasToken = [] { return WDRMicroblogTokens::tencent().has_value(); };
  s.tencentPublish = [](const std::string& text, const std::optional<std::string>& picturePath) {
    auto token = WDRMicroblogTokens::tencent();
    // Without a stored token, no request is made. A result with status 401 and error "no token" is
    // returned instead, the same shape a refused token would have.
    if (!token) {
      WDRMicroblogResult missing;
      missing.status = 401;
      missing.error = "no token";
      return missing;
    }
    // The configured mentions are added after the user's text, so the text that is posted is
    // longer than the text that was typed.
    return WDRTencentWeibo().publish(
        *token, text + WDRMicroblogConfig::value(WDRMicroblogConfig::kTencentMentions), picturePath);
  };

  s.netEaseRequestToken = [] { return WDRNetEaseWeibo().requestToken(); };
  s.netEaseAuthorizeUrl = [](const std::string& token) { return WDRNetEaseWeibo().authorizeUrl(token); };
  s.netEaseComplete = [](const Token& requestToken, const std::string& pin) {
    WDRNetEaseWeibo client;
    return WDRMicroblogAccounts::completeNetEase(client, requestToken, pin);
  };
  s.netEaseHasToken = [] { return WDRNetEaseWeibo::hasToken(); };
  s.netEaseUpload = [](const std::string& bytes) { return WDRNetEaseWeibo().uploadPicture(bytes); };
  s.netEasePublish = [](const std::string& text) { return WDRNetEaseWeibo().publish(text); };

  s.weiboLogin = [](const WDRWeiboAccount& account, int type) {
    return WDRMemberService::weiboLogin(account, type);
  };

  s.trendPage = [](int page, std::int32_t cityId) {
    return WDRTrendsService::requestWeibosAtPage(page, std::nullopt, cityId);
  };
  s.postStatus = [](const WDRMemberStatusPost& post) { return WDRTrendsService::postMemberStatus(post); };
  s.activities = [](std::int32_t cityId) { return WDRActivityService::requestActivitiesByCityId(cityId); };
  return s;
}

}  // namespace wandora
