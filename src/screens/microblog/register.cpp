#include "screens/microblog/register.h"

#include <memory>

#include "screens/common/AppContext.h"
#include "screens/common/ScreenNames.h"
#include "screens/common/ScreenRegistry.h"
#include "screens/microblog/ShareMicBoView.h"
#include "screens/microblog/WDRQwSendViewController.h"
#include "screens/microblog/WDRSinaSendViewController.h"
#include "screens/microblog/WDRSysWeiBoSetController.h"
#include "screens/microblog/WDRTrendListController.h"
#include "screens/microblog/WDRWySendViewController.h"

namespace wandora {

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
}

}  // namespace wandora
