#pragma once

#include <string>

#include "screens/microblog/MicroblogAuthController.h"

namespace wandora {

// The Sina client library's own log-in page: the authorisation page of the
// service in a web view. The page's answer goes to the redirect address;
// that navigation is caught, its state checked against the one sent, and
// its code traded for the token the library keeps. Closes with whether the
// log-in succeeded; a refused or failed log-in shows "登录失败！" unless the
// opener tells the user itself.
class SinaAuthorizeController : public MicroblogAuthController {
 public:
  SinaAuthorizeController(AppContext& app, bool fromSettings);

 protected:
  void begin() override;
  bool shouldStartLoad(ui::WebView&, const std::string& url, ui::NavigationType) override;

 private:
  // The log-in did not succeed: the opener is told (onRefused), or the
  // screen says "登录失败！" itself; then it closes.
  void refuse(int code);

  std::string state_;
};

}  // namespace wandora
