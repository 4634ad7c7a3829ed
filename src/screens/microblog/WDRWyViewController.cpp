/*
 * Runs the NetEase authorisation in two steps. begin gets a request token and loads the authorise
 * page for it. Then didFinishLoad reads each loaded page's text for a PIN and exchanges token and
 * PIN once, finishing on success. Any failure closes the screen with kAuthFailed.
 */
#include "screens/microblog/WDRWyViewController.h"

#include "screens/common/AppContext.h"
#include "screens/microblog/MicroblogServices.h"
#include "screens/microblog/MicroblogStyle.h"

namespace wandora {

WDRWyViewController::WDRWyViewController(AppContext& app, bool isWeoboLogin)
    : MicroblogAuthController(app, microblog_style::kNetEaseTitle, isWeoboLogin) {}

void WDRWyViewController::begin() {
  const auto& services = app_.services<MicroblogServices>();
  work_.run([request = services.netEaseRequestToken] { return request(); },
            [this](std::optional<WDRNetEaseWeibo::Token> token) {
              // No token means the page cannot be built, so the screen closes.
              if (!token) return failAndClose(microblog_style::kAuthFailed);
              requestToken_ = token;
              load(app_.services<MicroblogServices>().netEaseAuthorizeUrl(token->key));
            },
            [this] { failAndClose(microblog_style::kAuthFailed); });
}

void WDRWyViewController::didFinishLoad(ui::WebView& web) {
  MicroblogAuthController::didFinishLoad(web);
  // exchanging_ makes the exchange happen once; later page loads are ignored. Before a token
  // exists nothing is read.
  if (exchanging_ || !requestToken_) return;
  auto pin = WDRNetEaseWeibo::pinFromPageText(web.evaluateJavaScript(kPageTextScript));
  if (!pin) return;
  exchanging_ = true;
  showBusy(true);
  work_.run([complete = app_.services<MicroblogServices>().netEaseComplete, token = *requestToken_,
             pin = *pin] { return complete(token, pin); },
            [this](bool bound) {
              showBusy(false);
              // A refused exchange closes the screen, and a successful one finishes with true.
              if (!bound) return failAndClose(microblog_style::kAuthFailed);
              finish(true);
            },
            [this] { failAndClose(microblog_style::kAuthFailed); });
}

}  // namespace wandora
