#include "screens/microblog/WDRQwViewController.h"

#include "screens/common/AppContext.h"
#include "screens/microblog/MicroblogServices.h"
#include "screens/microblog/MicroblogStyle.h"
#include "server/microblog/WDROAuth1.h"

namespace wandora {
namespace {

// The oauth_token of a callback address, read by the same pair rule as the
// verifier (a pair must split into exactly two parts).
std::optional<std::string> callbackToken(const std::string& url) {
  auto question = url.find('?');
  if (question == std::string::npos) return std::nullopt;
  auto query = url.substr(question + 1);
  if (auto hash = query.find('#'); hash != std::string::npos) query.resize(hash);
  std::optional<std::string> token;
  std::size_t start = 0;
  while (start <= query.size()) {
    auto end = query.find('&', start);
    if (end == std::string::npos) end = query.size();
    auto pair = query.substr(start, end - start);
    auto eq = pair.find('=');
    if (eq != std::string::npos && pair.find('=', eq + 1) == std::string::npos &&
        pair.substr(0, eq) == "oauth_token")
      token = WDROAuth1::percentDecode(pair.substr(eq + 1));
    start = end + 1;
  }
  return token;
}

}  // namespace

WDRQwViewController::WDRQwViewController(AppContext& app, bool isSysLogin)
    : MicroblogAuthController(app, microblog_style::kTencentTitle, isSysLogin) {}

void WDRQwViewController::begin() {
  const auto& services = app_.services<MicroblogServices>();
  work_.run([request = services.tencentRequestToken] { return request(); },
            [this](std::optional<WDRTencentWeibo::Token> token) {
              if (!token) return failAndClose(microblog_style::kAuthFailed);
              requestToken_ = token;
              load(app_.services<MicroblogServices>().tencentAuthorizeUrl(token->key));
            },
            [this] { failAndClose(microblog_style::kAuthFailed); });
}

bool WDRQwViewController::shouldStartLoad(ui::WebView&, const std::string& url, ui::NavigationType) {
  auto verifier = WDRTencentWeibo::verifierFromUrl(url);
  if (!verifier || verifier->empty()) return true;
  if (exchanging_) return false;
  // The answer must be for the request token this screen asked with.
  if (!requestToken_ || callbackToken(url) != requestToken_->key) {
    failAndClose(microblog_style::kAuthFailed);
    return false;
  }
  exchanging_ = true;
  showBusy(true);
  work_.run([complete = app_.services<MicroblogServices>().tencentComplete, token = *requestToken_,
             verifier = *verifier] { return complete(token, verifier); },
            [this](std::optional<WDRTencentWeibo::UserInfo> user) {
              showBusy(false);
              if (!user) return failAndClose(microblog_style::kAuthFailed);
              if (qwViewDidLoginWithUserInfo) qwViewDidLoginWithUserInfo(*user);
              finish(true);
            },
            [this] { failAndClose(microblog_style::kAuthFailed); });
  return false;
}

}  // namespace wandora
