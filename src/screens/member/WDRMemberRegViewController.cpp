/*
 * Registers a member from a three-field form of mobile number, password and confirmation.
 * regAction hides the keyboard, drops taps while a request runs, checks the fields, then hands the
 * number and password to sendMemberAccount with the regist and changeCurrentMember services and
 * `registered` as its completion. `registered` clears both password fields, navigates back and
 * shows the answer's message.
 */
#include "screens/member/WDRMemberRegViewController.h"

#include "core/WDRSysConfig.h"
#include "screens/common/AppContext.h"
#include "screens/member/MemberAccountRequest.h"
#include "screens/member/MemberForm.h"
#include "screens/member/MemberServices.h"
#include "screens/member/MemberStyle.h"
#include "server/WDRMemberFormCheck.h"
#include "ui/BackButton.h"
#include "ui/NavigationController.h"
#include "ui/ScreenHelpers.h"

namespace wandora {

WDRMemberRegViewController::WDRMemberRegViewController(AppContext& app,
                                                       ui::ViewController* fastMoveController)
    : app_(app), fastMoveController_(fastMoveController) {
  setTitle(member_style::kRegTitle);
}

void WDRMemberRegViewController::viewDidLoad() {
  ui::BackButton::install(*this);
  auto root = view();
  if (auto bg = WDRSysConfig::getValueWithKey("noteBgImg", "noteType"))
    root->setBackgroundImage(ui::Image::named(*bg));
  userName_ = MemberForm::addField(*root, 0, "手机号码", "请输入手机号码");
  password_ = MemberForm::addField(*root, 1, "密码", "6-15位数字或者字母", true);
  confirmation_ = MemberForm::addField(*root, 2, "确认密码", "请再次输入密码", true);
  MemberForm::addButton(*root, 3, 95, "注册", [this] { regAction(); });
}

void WDRMemberRegViewController::regAction() {
  for (auto* field : {userName_.get(), password_.get(), confirmation_.get()})
    field->resignFirstResponder();
  // A tap while a registration is still running is dropped, not queued.
  if (regist_.busy()) return;
  // When the check returns a refusal, it is shown and nothing is sent.
  if (auto refused =
          WDRMemberFormCheck::registration(userName_->text(), password_->text(), confirmation_->text())) {
    MemberForm::tell(refused);
    return;
  }
  const auto& services = app_.services<MemberServices>();
  // The answer's id field goes in as a member pointer, next to the two services taken from the
  // app's MemberServices.
  sendMemberAccount(regist_, {services.regist, services.changeCurrentMember, &WDRMemberAnswer::id},
                    userName_->text(), password_->text(),
                    [this](const WDRMemberAnswer& answer) { registered(answer); });
}

void WDRMemberRegViewController::registered(const WDRMemberAnswer& answer) {
  password_->setText("");
  confirmation_->setText("");
  auto* nav = navigationController();
  if (nav) {
    // fastMoveController_ may be null or no longer on the stack, so every screen is checked first.
    // For example, with the stack [home, content, login, reg] and content as fastMoveController_,
    // this pops straight to content, past the log-in screen.
    bool fastMoveOnStack = false;
    for (const auto& screen : nav->viewControllers())
      fastMoveOnStack = fastMoveOnStack || (fastMoveController_ && screen.get() == fastMoveController_);
    if (fastMoveOnStack) {
      nav->popToViewController(fastMoveController_, true);
    } else if (nav->viewControllers().size() > 1) {
      nav->popViewController(true);
    }
  }
  // The message is shown after the navigation, as empty text when the answer has none.
  MemberForm::tell(answer.message.value_or(""));
}

}  // namespace wandora
