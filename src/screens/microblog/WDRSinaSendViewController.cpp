#include "screens/microblog/WDRSinaSendViewController.h"

#include <fstream>
#include <sstream>

#include "screens/common/AppContext.h"
#include "screens/microblog/MicroblogServices.h"
#include "screens/microblog/MicroblogStyle.h"
#include "screens/microblog/SinaAuthorizeController.h"
#include "server/WDRAppCache.h"
#include "server/WDRMicroBoService.h"
#include "server/microblog/WDRMicroblogAccounts.h"
#include "server/microblog/WDRSinaShare.h"
#include "ui/Alert.h"
#include "ui/ScreenHelpers.h"

namespace wandora {

namespace ms = microblog_style;

namespace {

std::optional<std::string> readFile(const std::optional<std::string>& path) {
  if (!path) return std::nullopt;
  std::ifstream in(*path, std::ios::binary);
  if (!in) return std::nullopt;
  std::stringstream data;
  data << in.rdbuf();
  return data.str();
}

}  // namespace

WDRSinaSendViewController::WDRSinaSendViewController(AppContext& app, const ShareArguments& args)
    : ShareComposerController(app, args, share_text::Service::kSina, ms::kSinaShareTitle, ms::kShareButton) {}

void WDRSinaSendViewController::viewDidLoad() {
  ShareComposerController::viewDidLoad();
  fetchTopic();
}

void WDRSinaSendViewController::logIn() {
  auto auth = std::make_shared<SinaAuthorizeController>(app_, false);
  auth->onFinish = [this, alive = lifetime_.aliveFlag()](bool loggedIn) {
    if (!alive.expired() && loggedIn) binding_.start();
  };
  MicroblogAuthController::present(*this, auth);
}

void WDRSinaSendViewController::send() {
  if (!app_.services<MicroblogServices>().sinaLoggedIn()) return logIn();
  ui::showWaitView(std::nullopt);
  // The topic report names the Sina account. The library can be logged in
  // with no name stored (an offline start forgets the names, a binding may
  // have failed): the account is bound first, and nothing goes out unless
  // that succeeds (its failure has been told).
  if (gambit_.hasTopic() && !WDRAppCache::getStoreCacheValue(WDRMicroblogAccounts::kSinaName)) {
    return binding_.start([this](bool bound) {
      if (bound) return report();
      ui::removeWaitView();
    });
  }
  report();
}

void WDRSinaSendViewController::report() {
  reportThen(WDRMicroBoService::kTypeSina, WDRAppCache::getStoreCacheValue(WDRMicroblogAccounts::kSinaName),
             [this] { update(); });
}

void WDRSinaSendViewController::update() {
  ui::showWaitView(std::nullopt);
  runPublish([post = app_.services<MicroblogServices>().sinaUpdate,
              status = WDRSinaShare::serviceText(text(), gambit_),
              file = picture()] { return post(status, readFile(file)); },
             [this](WDRMicroblogResult result) {
               switch (share_text::outcomeOf(share_text::Service::kSina, result)) {
                 case share_text::Outcome::kSent:
                 case share_text::Outcome::kRefused:
                   tellThenLeave("", result.ok ? kSent : kRefused);
                   break;
                 case share_text::Outcome::kNoAnswer:
                   tellNoAnswer();
                   break;
                 case share_text::Outcome::kTokenInvalid:
                   app_.services<MicroblogServices>().sinaLogOut();
                   logIn();
                   break;
               }
             });
}

}  // namespace wandora
