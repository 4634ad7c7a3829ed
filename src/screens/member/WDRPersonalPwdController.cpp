/*
 * Changes the logged-in member's password from three hidden fields. submit() checks the three
 * entries, then sends the member id with the old password, and the new password as a separate
 * argument. On success it clears the fields and pops the screen; the service's message is shown
 * either way.
 */
#include "screens/member/WDRPersonalPwdController.h"

#include "core/WDRSysConfig.h"
#include "screens/common/AppContext.h"
#include "screens/member/MemberForm.h"
#include "screens/member/MemberServices.h"
#include "screens/member/MemberStyle.h"
#include "server/WDRMemberFormCheck.h"
#include "server/WDRMemberSession.h"
#include "ui/BackButton.h"
#include "ui/NavigationController.h"
#include "ui/ScreenHelpers.h"

namespace wandora {

WDRPersonalPwdController::WDRPersonalPwdController(AppContext& app) : app_(app) {
  setTitle(member_style::kPwdTitle);
}

void WDRPersonalPwdController::viewDidLoad() {
  ui::BackButton::install(*this);
  auto root = view();
  if (auto bg = WDRSysConfig::getValueWithKey("noteBgImg", "noteType"))
    root->setBackgroundImage(ui::Image::named(*bg));
  oldPassword_ = MemberForm::addField(*root, 0, "原密码", "", true);
  newPassword_ = MemberForm::addField(*root, 1, "新密码", "6-15位数字或字母", true);
  confirmation_ = MemberForm::addField(*root, 2, "确认密码", "", true);
  // The button is not kept; submit() reads the fields directly.
  MemberForm::addButton(*root, 3, 95, "提交", [this] { submit(); });
}

void WDRPersonalPwdController::submit() {
  for (auto* field : {oldPassword_.get(), newPassword_.get(), confirmation_.get()})
    field->resignFirstResponder();
  // Ignores another tap while a change is running.
  if (save_.busy()) return;
  if (auto refused = WDRMemberFormCheck::passwordChange(oldPassword_->text(), newPassword_->text(),
                                                        confirmation_->text())) {
    MemberForm::tell(refused);
    return;
  }
  const auto memberId = WDRMemberSession::memberId();
  // Without a logged-in member, nothing is sent and no message appears.
  if (memberId == 0) return;
  WDRMember member;
  member.memberId = memberId;
  member.password = oldPassword_->text();
  ui::showWaitView(std::nullopt);
  save_.run(
      [modify = app_.services<MemberServices>().modifyPwd, member, next = newPassword_->text()] {
        return modify ? modify(member, next) : std::optional<WDRMemberAnswer>{};
      },
      [this](std::optional<WDRMemberAnswer> answer) {
        ui::removeWaitView();
        if (answer && answer->success) {
          for (auto* field : {oldPassword_.get(), newPassword_.get(), confirmation_.get()})
            field->setText("");
          if (auto* nav = navigationController()) nav->popViewController(true);
        }
        MemberForm::tell(answer ? answer->message.value_or("") : std::optional<std::string>{});
      },
      [] {
        ui::removeWaitView();
        MemberForm::tell(std::nullopt);
      });
}

}  // namespace wandora
