#include "screens/common/LoginPrompt.h"

#include "core/WDRSysConfig.h"
#include "screens/common/AppContext.h"
#include "screens/common/ScreenNames.h"
#include "server/WDRAppCache.h"
#include "ui/NavigationController.h"

namespace wandora {
namespace {
constexpr int kLogInButton = 1;
}

void LoginPrompt::requireMember(const std::string& message, std::function<void()> memberFunction) {
  if (WDRAppCache::getIsLogin()) {
    if (memberFunction) memberFunction();
    return;
  }
  if (!WDRSysConfig::isNetworkReachable()) {
    ui::showMessage("温馨提示", kNoNetworkMessage, "确定");
    return;
  }
  pending_ = std::move(memberFunction);
  std::make_shared<ui::Alert>("温馨提示", message, this, std::string("返回"),
                              std::vector<std::string>{"登录"})
      ->show();
}

void LoginPrompt::clickedButtonAtIndex(ui::Alert&, int index) {
  if (index != kLogInButton) {
    pending_ = nullptr;
    return;
  }
  auto* nav = asking_.navigationController();
  if (!nav) return;
  LoginArguments args;
  args.opener = &asking_;
  args.loginstate = 1;
  args.loggedIn = std::move(pending_);
  nav->pushViewController(app_.registry().make(screens::kMemberLogin, args), true);
}

}  // namespace wandora
