#include "screens/microblog/WDRQwSendViewController.h"

#include "screens/common/AppContext.h"
#include "screens/microblog/MicroblogServices.h"
#include "screens/microblog/MicroblogStyle.h"
#include "screens/microblog/WDRQwViewController.h"
#include "server/WDRAppCache.h"
#include "server/WDRMicroBoService.h"
#include "server/microblog/WDRMicroblogAccounts.h"
#include "ui/Alert.h"
#include "ui/ScreenHelpers.h"

namespace wandora {

namespace ms = microblog_style;

WDRQwSendViewController::WDRQwSendViewController(AppContext& app, const ShareArguments& args)
    : ShareComposerController(app, args, share_text::Service::kTencent, ms::kTencentShareTitle,
                              ms::kShareButton) {}

void WDRQwSendViewController::viewDidAppear(bool animated) {
  ShareComposerController::viewDidAppear(animated);
  if (authorising_) return;
  const bool bound = WDRAppCache::getStoreCacheValue(WDRMicroblogAccounts::kTencentName).has_value() &&
                     app_.services<MicroblogServices>().tencentHasToken();
  if (!bound) return authorise();
  fetchTopic();
}

void WDRQwSendViewController::authorise() {
  authorising_ = true;
  auto auth = std::make_shared<WDRQwViewController>(app_, false);
  auth->onFinish = [this, alive = lifetime_.aliveFlag()](bool bound) {
    if (alive.expired()) return;
    authorising_ = false;
    // Leaving the authorisation leaves the share too.
    if (!bound) return goBack();
    fetchTopic();
  };
  MicroblogAuthController::present(*this, auth);
}

void WDRQwSendViewController::send() {
  ui::showWaitView(ms::kTencentWaitText);
  reportThen(WDRMicroBoService::kTypeTencent,
             WDRAppCache::getStoreCacheValue(WDRMicroblogAccounts::kTencentId), [this] { publish(); });
}

void WDRQwSendViewController::publish() {
  ui::showWaitView(ms::kTencentWaitText);
  sendWork_.run([publish = app_.services<MicroblogServices>().tencentPublish, typed = text(),
                 file = picture()] { return publish(typed, file); },
                [this](WDRMicroblogResult result) {
                  ui::removeWaitView();
                  switch (share_text::outcomeOf(share_text::Service::kTencent, result)) {
                    case share_text::Outcome::kSent: {
                      auto alert = ui::showMessage("", kSent, ms::kOk);
                      alert->onButton = [this, alive = lifetime_.aliveFlag()](int) {
                        if (!alive.expired()) goBack();
                      };
                      break;
                    }
                    case share_text::Outcome::kRefused:
                      ui::showMessage(ms::kAlertTitle, ms::kShareFailed, ms::kOk);
                      break;
                    case share_text::Outcome::kNoAnswer:
                      ui::showMessage(ms::kAlertTitle, ms::kNoAnswer, ms::kOk);
                      break;
                    case share_text::Outcome::kTokenInvalid:
                      // The kept token is no good any more: bind the account again.
                      WDRMicroblogAccounts::switchTencent();
                      authorise();
                      break;
                  }
                },
                [] {
                  ui::removeWaitView();
                  ui::showMessage(ms::kAlertTitle, ms::kNoAnswer, ms::kOk);
                });
}

}  // namespace wandora
