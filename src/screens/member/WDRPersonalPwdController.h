#pragma once

#include <memory>

#include "screens/common/BackgroundWork.h"
#include "screens/common/ScreenLifetime.h"
#include "server/WDRMemberService.h"
#include "ui/TextField.h"
#include "ui/ViewController.h"

namespace wandora {

class AppContext;

// The password change: old password, new password and its confirmation,
// all hidden as typed.
class WDRPersonalPwdController : public ui::ViewController {
 public:
  explicit WDRPersonalPwdController(AppContext& app);

  void viewDidLoad() override;

 private:
  void submit();

  AppContext& app_;
  std::shared_ptr<ui::TextField> oldPassword_, newPassword_, confirmation_;
  ScreenLifetime lifetime_;
  BackgroundWork save_{lifetime_};
};

}  // namespace wandora
