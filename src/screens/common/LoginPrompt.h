#pragma once

#include <functional>
#include <memory>
#include <string>

#include "ui/Alert.h"
#include "ui/ViewController.h"

namespace wandora {

class AppContext;

// What a screen that needs a member does when the user asks for a member's
// function: with a member logged in, the function runs at once. Otherwise,
// with the network reachable, an alert asks the user to log in with the
// buttons "返回" and "登录" — "登录" pushes the member log-in view (opened by
// name, in log-in state 1) on the asking screen's navigation stack, which
// goes back to the asking screen once a member is logged in; without network
// the user is told "你的网络未链接，请连接后再次登陆".
class LoginPrompt : public ui::AlertDelegate {
 public:
  static constexpr const char* kNoNetworkMessage = "你的网络未链接，请连接后再次登陆";

  LoginPrompt(AppContext& app, ui::ViewController& asking) : app_(app), asking_(asking) {}

  // `message` is the asking screen's own text (e.g. "你尚未登陆，请登陆后再点击").
  void requireMember(const std::string& message, std::function<void()> memberFunction);

  void clickedButtonAtIndex(ui::Alert& alert, int index) override;

 private:

  AppContext& app_;
  ui::ViewController& asking_;
  std::function<void()> pending_;
};

}  // namespace wandora
