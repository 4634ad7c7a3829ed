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
    : AuthorisedShareComposer(app, args, share_text::Service::kTencent, ms::kTencentShareTitle,
                              ms::kShareButton) {}

bool WDRQwSendViewController::accountBound() const {
  return WDRAppCache::getStoreCacheValue(WDRMicroblogAccounts::kTencentName).has_value() &&
         app_.services<MicroblogServices>().tencentHasToken();
}

std::shared_ptr<MicroblogAuthController> WDRQwSendViewController::makeAuthorisation() {
  return std::make_shared<WDRQwViewController>(app_, false);
}

void WDRQwSendViewController::send() {
  ui::showWaitView(ms::kTencentWaitText);
  reportThen(WDRMicroBoService::kTypeTencent,
             WDRAppCache::getStoreCacheValue(WDRMicroblogAccounts::kTencentId), [this] { publish(); });
}

void WDRQwSendViewController::publish() {
  ui::showWaitView(ms::kTencentWaitText);
  runPublish([publish = app_.services<MicroblogServices>().tencentPublish, typed = text(),
              file = picture()] { return publish(typed, file); },
             [this](WDRMicroblogResult result) {
               tellPublished(share_text::outcomeOf(share_text::Service::kTencent, result), "", kSent, [this] {
                 // The kept token is no good any more: bind the account again.
                 WDRMicroblogAccounts::switchTencent();
                 authorise();
               });
             });
}

}  // namespace wandora
