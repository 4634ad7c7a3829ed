#pragma once

#include <functional>
#include <optional>
#include <string>

#include "screens/microblog/MicroblogAuthController.h"
#include "server/microblog/WDRTencentWeibo.h"

namespace wandora {

// Tencent authorisation: a request token, then the service's authorisation
// page in the web view. The page's answer carries the verifier in its
// address; that navigation is not loaded: the access token is fetched and
// kept in the key store, the account's name and openid are stored, and the
// screen closes. An answer for another request token is refused.
class WDRQwViewController : public MicroblogAuthController {
 public:
  // `isSysLogin`: opened from the settings screen.
  WDRQwViewController(AppContext& app, bool isSysLogin);

  // The account record, for a member log-in with the account.
  std::function<void(const WDRTencentWeibo::UserInfo&)> qwViewDidLoginWithUserInfo;

 protected:
  void begin() override;
  bool shouldStartLoad(ui::WebView&, const std::string& url, ui::NavigationType) override;

 private:
  std::optional<WDRTencentWeibo::Token> requestToken_;
};

}  // namespace wandora
