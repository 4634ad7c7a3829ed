#include "screens/member/MicroblogMemberLogin.h"

#include <cstdlib>
#include <memory>

#include "screens/common/AppContext.h"
#include "screens/common/ScreenArguments.h"
#include "screens/common/ScreenNames.h"
#include "screens/member/MemberForm.h"
#include "screens/member/MemberServices.h"
#include "server/WDRAppCache.h"
#include "server/microblog/WDRMicroblogAccounts.h"
#include "ui/ScreenHelpers.h"

namespace wandora {
namespace {

bool alive(const std::weak_ptr<const bool>& flag) {
  auto f = flag.lock();
  return f && *f;
}

std::string withCode(int code) {
  std::string text = MicroblogMemberLogin::kSinaFailed;
  return text.replace(text.find("%@"), 2, std::to_string(code));
}

}  // namespace

void MicroblogMemberLogin::sina(std::function<void()> loggedIn) {
  MicroblogAuthArguments args;
  args.opener = &screen_;
  args.finished = [this, flag = alive_, loggedIn](bool authorised) {
    if (!alive(flag) || !authorised) return;
    ui::showWaitView(std::string(kWaiting));
    struct Profile {
      WDRMicroblogResult result;
      WDRWeiboAccount account;
    };
    work_.run(
        [profile = app_.services<MemberServices>().sinaAccount] {
          Profile answer;
          answer.result = profile(&answer.account);
          return answer;
        },
        [this, loggedIn](Profile answer) {
          if (!answer.result.ok) return finish({false, withCode(answer.result.errorCode)}, loggedIn);
          logInWith(answer.account, WDRMemberService::kWeiboTypeSina, loggedIn);
        },
        [this, loggedIn] {
          finish({false, withCode(0)}, loggedIn);
        });
  };
  // A refused authorisation is told with the service's error code.
  args.refused = [flag = alive_](int code) {
    if (alive(flag)) MemberForm::tell(withCode(code));
  };
  screen_.presentModalViewController(app_.registry().make(screens::kSinaAuthorize, args), true);
}

void MicroblogMemberLogin::tencent(std::function<void()> loggedIn) {
  if (!WDRAppCache::getStoreCacheValue(WDRMicroblogAccounts::kTencentName)) {
    presentTencentPage(std::move(loggedIn));
    return;
  }
  if (WDRAppCache::getIsLogin()) {
    if (loggedIn) loggedIn();
    return;
  }
  // The bound account, asked for with its kept token.
  ui::showWaitView(std::string(kWaiting));
  work_.run([account = app_.services<MemberServices>().tencentAccount] { return account(); },
            [this, loggedIn](std::optional<WDRWeiboAccount> account) {
              if (account) return logInWith(*account, WDRMemberService::kWeiboTypeTencent, loggedIn);
              ui::removeWaitView();
              presentTencentPage(loggedIn);
            },
            [this, loggedIn] {
              ui::removeWaitView();
              presentTencentPage(loggedIn);
            });
}

void MicroblogMemberLogin::presentTencentPage(std::function<void()> loggedIn) {
  auto account = std::make_shared<std::optional<WDRWeiboAccount>>();
  MicroblogAuthArguments args;
  args.opener = &screen_;
  args.account = [account](const WDRWeiboAccount& given) { *account = given; };
  args.finished = [this, flag = alive_, account, loggedIn](bool authorised) {
    if (!alive(flag) || !authorised || !*account) return;
    logInWith(**account, WDRMemberService::kWeiboTypeTencent, loggedIn);
  };
  screen_.presentModalViewController(app_.registry().make(screens::kQwView, args), true);
}

void MicroblogMemberLogin::logInWith(const WDRWeiboAccount& account, int type,
                                     std::function<void()> loggedIn) {
  ui::showWaitView(std::string(kWaiting));
  const auto& services = app_.services<MemberServices>();
  work_.run(
      [login = services.weiboLogin, change = services.changeCurrentMember, account, type] {
        auto linked = login ? login(account, type) : std::nullopt;
        const auto memberId = linked ? std::strtoll(linked->c_str(), nullptr, 10) : 0;
        if (memberId <= 0) return Outcome{false, std::string(kRefused)};
        if (type == WDRMemberService::kWeiboTypeSina) {
          WDRAppCache::setStoreCacheValue(account.shotName.value_or(""), WDRMicroblogAccounts::kSinaName);
        } else {
          WDRAppCache::setStoreCacheValue(account.id.value_or(""), WDRMicroblogAccounts::kTencentId);
          WDRAppCache::setStoreCacheValue(account.shotName.value_or(""), WDRMicroblogAccounts::kTencentName);
        }
        if (change) change(memberId);
        return Outcome{true, std::nullopt};
      },
      [this, loggedIn](Outcome outcome) { finish(outcome, loggedIn); },
      [this, loggedIn] {
        finish({false, std::string(kRefused)}, loggedIn);
      });
}

void MicroblogMemberLogin::finish(const Outcome& outcome, const std::function<void()>& loggedIn) {
  ui::removeWaitView();
  if (outcome.message) MemberForm::tell(outcome.message);
  if (outcome.loggedIn && loggedIn) loggedIn();
}

}  // namespace wandora
