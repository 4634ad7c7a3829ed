#pragma once

#include <memory>

#include "screens/common/BackgroundWork.h"
#include "screens/common/ScreenLifetime.h"
#include "server/WDRMemberService.h"
#include "ui/TextField.h"
#include "ui/ViewController.h"

namespace wandora {

class AppContext;

// Registration by mobile number and password. A registered member is logged
// in at once and the screen goes back: to `fastMoveController` when a
// content screen asked for the log-in, else to the screen beneath.
class WDRMemberRegViewController : public ui::ViewController {
 public:
  WDRMemberRegViewController(AppContext& app, ui::ViewController* fastMoveController);

  void viewDidLoad() override;

 private:
  void regAction();
  void registered(const WDRMemberAnswer& answer);

  AppContext& app_;
  ui::ViewController* fastMoveController_;
  std::shared_ptr<ui::TextField> userName_, password_, confirmation_;
  ScreenLifetime lifetime_;
  BackgroundWork regist_{lifetime_};
};

}  // namespace wandora
