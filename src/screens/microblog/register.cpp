/*
 * Registers the microblog screens with the registry under their screen names, each with a factory
 * that builds the controller. The share screens take ShareArguments. The two log-in screens take
 * MicroblogAuthArguments and are wrapped by presentable in a tinted navigation controller, which
 * links their callbacks to the caller's.
 */
#include "screens/microblog/register.h"

#include <memory>

#include "screens/common/AppContext.h"
#include "screens/common/ScreenNames.h"
#include "screens/common/ScreenRegistry.h"
#include "screens/microblog/MicroblogStyle.h"
#include "screens/microblog/ShareMicBoView.h"
#include "screens/microblog/SinaAuthorizeController.h"
#include "screens/microblog/WDRQwSendViewController.h"
#include "screens/microblog/WDRQwViewController.h"
#include "screens/microblog/WDRSinaSendViewController.h"
#include "screens/microblog/WDRSysWeiBoSetController.h"
#include "screens/microblog/WDRTrendListController.h"
#include "screens/microblog/WDRWySendViewController.h"
#include "ui/NavigationController.h"

namespace wandora {
namespace {

// A log-in page in the navigation controller it is presented in.
std::shared_ptr<ui::ViewController> presentable(const std::shared_ptr<MicroblogAuthController>& screen,
                                                const MicroblogAuthArguments& args) {
  // The wrapper lets args.finished be empty and skips the call when it is. The refused callback is
  // passed through as it is.
  screen->onFinish = [finished = args.finished](bool authorised) {
    if (finished) finished(authorised);
  };
  screen->onRefused = args.refused;
  // The log-in page is wrapped in its own navigation controller with the brand tint, ready to be
  // presented modally.
  auto nav = std::make_shared<ui::NavigationController>(screen);
  nav->navigationBar().setTintColor(microblog_style::kBrandColor);
  return nav;
}

}  // namespace

void registerMicroblogScreens(ScreenRegistry& registry) {
  registry.add(screens::kSysWeiBoSet, [](AppContext& app, const ScreenArguments&) {
    return std::make_shared<WDRSysWeiBoSetController>(app);
  });
  registry.add(screens::kTrendList, [](AppContext& app, const ScreenArguments&) {
    return std::make_shared<WDRTrendListController>(app);
  });
  registry.add<ShareArguments>(screens::kShareMicBo, [](AppContext& app, const ShareArguments& args) {
    return std::make_shared<ShareMicBoView>(app, args);
  });
  registry.add<ShareArguments>(screens::kSinaSend, [](AppContext& app, const ShareArguments& args) {
    return std::make_shared<WDRSinaSendViewController>(app, args);
  });
  registry.add<ShareArguments>(screens::kQwSend, [](AppContext& app, const ShareArguments& args) {
    return std::make_shared<WDRQwSendViewController>(app, args);
  });
  registry.add<ShareArguments>(screens::kWySend, [](AppContext& app, const ShareArguments& args) {
    return std::make_shared<WDRWySendViewController>(app, args);
  });
  // The member log-in with a microblog account: the service's own log-in
  // page; the member screens do the rest with the account.
  registry.add<MicroblogAuthArguments>(
      screens::kSinaAuthorize, [](AppContext& app, const MicroblogAuthArguments& args) {
        // The log-in is built with false as its second argument for this entry.
        return presentable(std::make_shared<SinaAuthorizeController>(app, false), args);
      });
  registry.add<MicroblogAuthArguments>(
      screens::kQwView, [](AppContext& app, const MicroblogAuthArguments& args) {
        auto screen = std::make_shared<WDRQwViewController>(app, false);
        // The user's openid, nick and head are turned into a WDRWeiboAccount and handed to
        // args.account, when the caller gave one.
        screen->qwViewDidLoginWithUserInfo = [account = args.account](const WDRTencentWeibo::UserInfo& user) {
          if (account) account(WDRWeiboAccount{user.openid, user.nick, user.head});
        };
        return presentable(screen, args);
      });
}

}  // namespace wandora
