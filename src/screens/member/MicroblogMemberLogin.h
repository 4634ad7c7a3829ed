#pragma once

#include <functional>
#include <optional>
#include <string>

#include "screens/common/BackgroundWork.h"
#include "screens/common/ScreenLifetime.h"
#include "server/WDRMember.h"
#include "server/WDRMemberService.h"
#include "ui/ViewController.h"

namespace wandora {

class AppContext;

// A member logging in with his Sina or Tencent microblog account from the
// log-in view: the service's log-in page (opened by name over the view),
// then the guide server names the member linked to the account, who becomes
// the current one; the account's name is stored for the sharing screens.
// `loggedIn` runs once a member is logged in; otherwise the user is told
// why (the service's error code, or that the guide server refused the
// account) and nothing is stored. Owned by the log-in view.
class MicroblogMemberLogin {
 public:
  static constexpr const char* kWaiting = "正在登录,请稍后...";
  static constexpr const char* kRefused = "服务器身份验证失败,请稍后再试";
  static constexpr const char* kSinaFailed = "微博登录失败\n错误编码:%@";

  // `screen` presents the services' pages and owns `lifetime`.
  MicroblogMemberLogin(AppContext& app, ui::ViewController& screen, const ScreenLifetime& lifetime)
      : app_(app), screen_(screen), alive_(lifetime.aliveFlag()), work_(lifetime) {}

  void sina(std::function<void()> loggedIn);
  // With a Tencent account already bound, its kept token is used; when that
  // no longer works (or none is bound) the service's page asks.
  void tencent(std::function<void()> loggedIn);

 private:
  struct Outcome {
    bool loggedIn = false;
    std::optional<std::string> message;
  };

  void presentTencentPage(std::function<void()> loggedIn);
  // The guide server's member for the account; the account's names are
  // stored once he is logged in.
  void logInWith(const WDRWeiboAccount& account, int type, std::function<void()> loggedIn);
  void finish(const Outcome& outcome, const std::function<void()>& loggedIn);

  AppContext& app_;
  ui::ViewController& screen_;
  std::weak_ptr<const bool> alive_;
  BackgroundWork work_;
};

}  // namespace wandora
