#include "screens/microblog/SinaAuthorizeController.h"

#include <cstdlib>

#include "screens/common/AppContext.h"
#include "screens/microblog/MicroblogServices.h"
#include "screens/microblog/MicroblogStyle.h"
#include "server/microblog/WDROAuth1.h"
#include "ui/Alert.h"

namespace wandora {
namespace {

constexpr const char* kLogInFailed = "登录失败！";

// The value of a parameter in the query of an address.
std::optional<std::string> queryValue(const std::string& url, const std::string& name) {
  auto question = url.find('?');
  if (question == std::string::npos) return std::nullopt;
  auto query = url.substr(question + 1);
  if (auto hash = query.find('#'); hash != std::string::npos) query.resize(hash);
  for (const auto& [key, value] : WDROAuth1::parseQuery(query))
    if (key == name) return value;
  return std::nullopt;
}

}  // namespace

SinaAuthorizeController::SinaAuthorizeController(AppContext& app, bool fromSettings)
    : MicroblogAuthController(app, microblog_style::kSinaTitle, fromSettings) {}

void SinaAuthorizeController::begin() {
  // A fresh state per page: an answer that does not carry it back did not
  // come from this log-in.
  state_ = WDROAuth1::makeNonce();
  load(app_.services<MicroblogServices>().sinaAuthorizeUrl(state_));
}

bool SinaAuthorizeController::shouldStartLoad(ui::WebView&, const std::string& url, ui::NavigationType) {
  // The service answers by sending the page to the redirect address; that
  // address is never loaded, whatever it carries.
  const auto redirect = app_.services<MicroblogServices>().sinaRedirect();
  if (redirect.empty() || url.rfind(redirect, 0) != 0) return true;
  if (exchanging_) return false;
  auto code = queryValue(url, "code");
  if (queryValue(url, "error") || !code || code->empty() || queryValue(url, "state") != state_) {
    const auto errorCode = queryValue(url, "error_code");
    refuse(errorCode ? std::atoi(errorCode->c_str()) : 0);
    return false;
  }
  exchanging_ = true;
  showBusy(true);
  work_.run([logIn = app_.services<MicroblogServices>().sinaLogIn, code = *code] { return logIn(code); },
            [this](bool loggedIn) {
              showBusy(false);
              if (loggedIn)
                finish(true);
              else
                refuse(0);
            },
            [this] { refuse(0); });
  return false;
}

void SinaAuthorizeController::refuse(int code) {
  auto refused = onRefused;  // the screen may be gone once it has finished
  if (!refused) ui::showMessage("", kLogInFailed, microblog_style::kOk);
  finish(false);
  if (refused) refused(code);
}

}  // namespace wandora
