#pragma once

#include <memory>
#include <vector>

#include "screens/common/BackgroundWork.h"
#include "screens/common/ScreenLifetime.h"
#include "server/WDRMember.h"
#include "server/WDRMemberService.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/TextField.h"
#include "ui/ViewController.h"

namespace wandora {

class AppContext;

// The member's profile: the mobile number shown, log-in name, e-mail, QQ
// number, name and nickname editable. Submitting is possible only once the
// member's record came from the server.
class WDRPersonalInfoController : public ui::ViewController, private ui::TextFieldDelegate {
 public:
  explicit WDRPersonalInfoController(AppContext& app);

  void viewDidLoad() override;

 private:
  void show(const WDRMember& member);
  void submit();
  void textFieldDidBeginEditing(ui::TextField& field) override;
  void textFieldDidEndEditing(ui::TextField& field) override;
  void slide(double offset);

  AppContext& app_;
  WDRMember fetched_;
  std::shared_ptr<ui::Label> mobile_;
  std::shared_ptr<ui::TextField> loginName_, email_, qq_, memberName_, shotName_;
  std::shared_ptr<ui::Button> submit_;
  ScreenLifetime lifetime_;
  BackgroundWork load_{lifetime_};
  BackgroundWork save_{lifetime_};
};

}  // namespace wandora
