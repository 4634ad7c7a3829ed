/*
 * Loads the logged-in member's record into a form and sends the edited profile back. viewDidLoad
 * builds a read-only mobile row and five editable fields, then fetches the record in the
 * background. show() fills the form and enables submit only for a record with a nonzero memberId.
 * submit() validates the form, sends the id and the editable fields, and pops the screen on
 * success. While a field is edited, the view slides up by a distance set by that field's tag.
 */
#include "screens/member/WDRPersonalInfoController.h"

#include "core/WDRSysConfig.h"
#include "screens/common/AppContext.h"
#include "screens/member/MemberForm.h"
#include "screens/member/MemberServices.h"
#include "screens/member/MemberStyle.h"
#include "server/WDRMemberFormCheck.h"
#include "server/WDRMemberSession.h"
#include "ui/Animation.h"
#include "ui/BackButton.h"
#include "ui/NavigationController.h"
#include "ui/ScreenHelpers.h"

namespace wandora {
namespace {

namespace style = member_style;

// Wraps a field's text in the optional type that WDRMember's fields take.
std::optional<std::string> textOf(const ui::TextField& field) {
  return field.text();
}

}  // namespace

WDRPersonalInfoController::WDRPersonalInfoController(AppContext& app) : app_(app) {
  setTitle(style::kInfoTitle);
}

void WDRPersonalInfoController::viewDidLoad() {
  ui::BackButton::install(*this);
  auto root = view();
  if (auto bg = WDRSysConfig::getValueWithKey("noteBgImg", "noteType"))
    root->setBackgroundImage(ui::Image::named(*bg));
  mobile_ = MemberForm::addValue(*root, 0, "手机号码");
  loginName_ = MemberForm::addField(*root, 1, "登录名", "");
  email_ = MemberForm::addField(*root, 2, "邮箱", "");
  qq_ = MemberForm::addField(*root, 3, "QQ", "");
  memberName_ = MemberForm::addField(*root, 4, "姓名", "");
  shotName_ = MemberForm::addField(*root, 5, "昵称", "");
  // Tags 0 to 4 follow the order below, and slide() scales by the tag, so the log-in field does
  // not move and the nickname field moves most.
  int tag = 0;
  for (auto* field : {loginName_.get(), email_.get(), qq_.get(), memberName_.get(), shotName_.get()}) {
    field->setTag(tag++);
    field->setDelegate(this);
  }
  submit_ = MemberForm::addButton(*root, 6, 95, "提交", [this] { submit(); });
  // Nothing can be submitted before the member's record has come.
  submit_->setEnabled(false);

  ui::showWaitView(std::nullopt);
  load_.run([get = app_.services<MemberServices>().getMemberById,
             id = WDRMemberSession::memberId()] { return get && id != 0 ? get(id) : WDRMember{}; },
            [this](WDRMember member) {
              ui::removeWaitView();
              show(member);
            },
            [] { ui::removeWaitView(); });
}

void WDRPersonalInfoController::show(const WDRMember& member) {
  // Kept so that submit() knows the memberId to send.
  fetched_ = member;
  mobile_->setText(member.mobile.value_or(""));
  loginName_->setText(member.loginName.value_or(""));
  email_->setText(member.email.value_or(""));
  qq_->setText(member.qq.value_or(""));
  memberName_->setText(member.memberName.value_or(""));
  shotName_->setText(member.shotName.value_or(""));
  submit_->setEnabled(member.memberId != 0);
  // A record with memberId 0 leaves submit disabled and is reported through MemberForm::tell with
  // no message.
  if (member.memberId == 0) MemberForm::tell(std::nullopt);
}

void WDRPersonalInfoController::submit() {
  // Ending editing first slides the view back and closes the keyboard.
  for (auto* field : {loginName_.get(), email_.get(), qq_.get(), memberName_.get(), shotName_.get()})
    field->resignFirstResponder();
  // The busy check stops a second save while one is running.
  if (fetched_.memberId == 0 || save_.busy()) return;
  // Only the log-in name, e-mail and QQ number are checked; on a refusal its text is shown and
  // nothing is sent.
  if (auto refused = WDRMemberFormCheck::profile(loginName_->text(), email_->text(), qq_->text())) {
    MemberForm::tell(refused);
    return;
  }
  // A fresh record, so the mobile number and other fetched fields are not sent; only the id and
  // the five editable fields are.
  WDRMember member;
  member.memberId = fetched_.memberId;
  member.loginName = textOf(*loginName_);
  member.email = textOf(*email_);
  member.qq = textOf(*qq_);
  member.memberName = textOf(*memberName_);
  member.shotName = textOf(*shotName_);
  ui::showWaitView(std::nullopt);
  save_.run([modify = app_.services<MemberServices>().modifyInfo,
             member] { return modify ? modify(member) : std::optional<WDRMemberAnswer>{}; },
            [this](std::optional<WDRMemberAnswer> answer) {
              ui::removeWaitView();
              if (answer && answer->success) {
                if (auto* nav = navigationController()) nav->popViewController(true);
              }
              // The server's message is shown after success and refusal alike; no answer gives a
              // notice without a message.
              MemberForm::tell(answer ? answer->message.value_or("") : std::optional<std::string>{});
            },
            [] {
              ui::removeWaitView();
              MemberForm::tell(std::nullopt);
            });
}

void WDRPersonalInfoController::textFieldDidBeginEditing(ui::TextField& field) {
  // For the QQ field (tag 2) the offset is -2 × kFieldSlide, which slide() turns into a bounds
  // origin of +2 × kFieldSlide.
  slide(-style::kFieldSlide * field.tag());
}

void WDRPersonalInfoController::textFieldDidEndEditing(ui::TextField&) {
  slide(0);
}

void WDRPersonalInfoController::slide(double offset) {
  // Moving the bounds up keeps the edited field above the keyboard.
  auto root = view();
  ui::Animator::current().animate(style::kSlideSeconds, [&] {
    root->setBoundsOrigin(ui::Point{0, -offset});
  });
}

}  // namespace wandora
