#pragma once

#include <functional>
#include <memory>

#include "screens/common/BackgroundWork.h"
#include "screens/common/ScreenArguments.h"
#include "screens/common/ScreenLifetime.h"
#include "screens/member/MicroblogMemberLogin.h"
#include "server/WDRMemberService.h"
#include "ui/Button.h"
#include "ui/TextField.h"
#include "ui/ViewController.h"

namespace wandora {

class AppContext;

// The member log-in: mobile number and password. Opened by name by a screen
// that needs a member (loginstate 1: it goes back to that screen once a
// member is logged in) or shown inside the member centre (loginstate 0: it
// tells the centre, which shows its grid).
class WDRMemberLoginViewController : public ui::ViewController, private ui::TextFieldDelegate {
 public:
  WDRMemberLoginViewController(AppContext& app, const LoginArguments& args);

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewDidAppear(bool animated) override;

  // Inside the member centre: a member is logged in, or the user asked to
  // register (the centre pushes the registration screen).
  std::function<void()> onLoggedIn;
  std::function<void()> onRegister;

 private:
  void loginAction();
  void loggedIn(const WDRMemberAnswer& answer);
  // A member logged in with a microblog account (no message: none comes).
  void loggedInWithAccount();
  // The microblog buttons in colour when an account of theirs is stored.
  void showBoundAccounts();
  void goBack();
  void leaveIfLoggedIn();
  void openRegistration();
  void hideKeyboard();
  bool textFieldShouldReturn(ui::TextField& field) override;

  AppContext& app_;
  int loginstate_;
  ui::ViewController* fastMoveController_;
  std::function<void()> whenLoggedIn_;
  std::shared_ptr<ui::TextField> userName_, password_;
  std::shared_ptr<ui::Button> sinaButton_, qqButton_;
  ScreenLifetime lifetime_;
  BackgroundWork login_{lifetime_};
  MicroblogMemberLogin microblog_{app_, *this, lifetime_};
};

}  // namespace wandora
