#pragma once

#include <string>

#include "screens/microblog/MicroblogAuthController.h"

namespace wandora {

// The Sina client library's own log-in page: the authorisation page of the
// service in a web view. The page's answer goes to the redirect address;
// that navigation is caught, its state checked against the one sent, and
// its code traded for the token the library keeps. Closes with whether the
// log-in succeeded; a refused or failed log-in shows "登录失败！".
class SinaAuthorizeController : public MicroblogAuthController {
 public:
  SinaAuthorizeController(AppContext& app, bool fromSettings);

 protected:
  void begin() override;
  bool shouldStartLoad(ui::WebView&, const std::string& url, ui::NavigationType) override;

 private:
  std::string state_;
};

}  // namespace wandora
