#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "server/WDRGambit.h"
#include "server/WDRMemberService.h"
#include "server/WDRTrendsService.h"
#include "server/microblog/WDRMicroblogResult.h"
#include "server/microblog/WDRMicroblogTokens.h"
#include "server/microblog/WDRSinaWeibo.h"
#include "server/microblog/WDRTencentWeibo.h"
#include "store/records/WDRActivity.h"

namespace wandora {

// The calls the microblog screens make into the rest of the system: the
// guide server's topics and trends, the three microblog services and the
// member log-in. A table of the app context, so a test replaces single
// entries. The entries that ask a server block and are called from a worker
// only; the account checks (sinaLoggedIn, tencentHasToken, netEaseHasToken)
// and the address builders only read the key store or the configuration
// and are called on the interface thread.
struct MicroblogServices {
  using Token = WDRMicroblogTokens::TokenPair;
  static MicroblogServices defaults();

  // The topic the guide server runs for a content (kind 2 hotspot, 3 note).
  std::function<WDRGambit(std::int32_t cityId, int kind, std::int32_t objectId)> gambit;
  // Reports a share made with a topic; the answer's status, none without an answer.
  std::function<std::optional<std::string>(const WDRGambit& gambit, const std::optional<std::string>& weiboId,
                                           int weiboType, const std::string& text)>
      reportShare;

  // Sina: the authorisation page (with the state the answer must carry back),
  // the exchange of the code for a kept token, the authorised user's profile,
  // posting and following the guide's own account.
  std::function<std::string(const std::string& state)> sinaAuthorizeUrl;
  std::function<std::string()> sinaRedirect;
  std::function<bool()> sinaLoggedIn;
  std::function<bool(const std::string& code)> sinaLogIn;
  std::function<void()> sinaLogOut;
  std::function<WDRMicroblogResult(WDRSinaWeibo::User* user)> sinaProfile;
  std::function<WDRMicroblogResult(const std::string& text, const std::optional<std::string>& picture)>
      sinaUpdate;
  std::function<WDRMicroblogResult()> sinaFollowGuide;

  // Tencent: request token, its authorisation page, the completion with the
  // verifier (token kept, name and openid stored), publishing with the kept
  // token (the guide's mentions appended; a picture file or none).
  std::function<std::optional<Token>()> tencentRequestToken;
  std::function<std::string(const std::string& requestToken)> tencentAuthorizeUrl;
  std::function<std::optional<WDRTencentWeibo::UserInfo>(const Token& requestToken,
                                                         const std::string& verifier)>
      tencentComplete;
  std::function<bool()> tencentHasToken;
  std::function<WDRMicroblogResult(const std::string& text, const std::optional<std::string>& picturePath)>
      tencentPublish;

  // NetEase: request token, its authorisation page, the completion with the
  // PIN (token kept under blog 0, name and identifier stored, the guide's
  // account followed), the picture upload and publishing.
  std::function<std::optional<Token>()> netEaseRequestToken;
  std::function<std::string(const std::string& requestToken)> netEaseAuthorizeUrl;
  std::function<bool(const Token& requestToken, const std::string& pin)> netEaseComplete;
  std::function<bool()> netEaseHasToken;
  std::function<std::optional<std::string>(const std::string& pictureBytes)> netEaseUpload;
  std::function<WDRMicroblogResult(const std::string& text)> netEasePublish;

  // The guide member linked to a microblog account (its identifier as text).
  std::function<std::optional<std::string>(const WDRWeiboAccount& account, int type)> weiboLogin;

  // Trends: a page of the city's statuses, posting a member status (the
  // answer's result, none without an answer) and the city's activities
  // (what their rows open is the common activity opening's).
  std::function<WDRTrendPage(int page, std::int32_t cityId)> trendPage;
  std::function<std::optional<std::int32_t>(const WDRMemberStatusPost& post)> postStatus;
  std::function<std::vector<WDRActivity>(std::int32_t cityId)> activities;
};

}  // namespace wandora
