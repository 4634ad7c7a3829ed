#pragma once

#include <memory>

#include "screens/common/BackgroundWork.h"
#include "screens/common/ScreenLifetime.h"
#include "server/WDRMemberService.h"
#include "ui/Label.h"
#include "ui/SegmentedControl.h"
#include "ui/TextField.h"
#include "ui/ViewController.h"

namespace wandora {

class AppContext;

// The combined log-in / registration a content screen opens when a visitor
// wants to add to it: name and password, and in registration mode the
// confirmation. Registering here does not log in.
class WDRMemberViewController : public ui::ViewController {
 public:
  explicit WDRMemberViewController(AppContext& app);

  void viewDidLoad() override;

 private:
  void loginSegment(int index);
  void regSegment(int index);
  void showRegistration(bool registration);
  void login();
  void regist();

  AppContext& app_;
  std::shared_ptr<ui::TextField> name_, password_, confirmation_;
  std::shared_ptr<ui::Label> confirmationLabel_;
  std::shared_ptr<ui::SegmentedControl> loginControl_, regControl_;
  ScreenLifetime lifetime_;
  BackgroundWork call_{lifetime_};
};

}  // namespace wandora
