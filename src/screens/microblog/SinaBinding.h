#pragma once

#include <functional>

#include "screens/common/BackgroundWork.h"
#include "screens/common/ScreenLifetime.h"

namespace wandora {

class AppContext;

// What follows a successful Sina log-in on the settings and share screens:
// the user's profile is asked for; with no Sina name stored, the profile's
// screen name is stored when a member is logged in, otherwise the account
// logs in as a guide member (the name is stored and the member made current
// on success). Failures are told in the Part's words. Owned by the screen.
class SinaBinding {
 public:
  static constexpr const char* kProfileFailed = "微博登录失败\n错误编码:%@";
  static constexpr const char* kMemberFailed = "服务器身份验证失败,请稍后再试";

  SinaBinding(AppContext& app, const ScreenLifetime& lifetime)
      : app_(app), profile_(lifetime), member_(lifetime) {}

  // `done` runs on the interface thread when the binding has ended: true
  // when a Sina name is stored (it was already, or is now), false when the
  // binding failed.
  void start(std::function<void(bool bound)> done = {});

 private:
  AppContext& app_;
  BackgroundWork profile_;
  BackgroundWork member_;
};

}  // namespace wandora
