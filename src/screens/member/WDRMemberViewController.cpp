/*
 * Lets one screen switch between log-in and registration. Two segmented controls share a frame,
 * and showRegistration shows one of them, with the confirmation field and its label only in
 * registration mode. Each segment tap clears the control's selection, then acts on the tapped
 * index. login and regist share call_, so a tap while either request runs is ignored. Each shows a
 * wait view and removes it in both its done and failed callbacks.
 */
#include "screens/member/WDRMemberViewController.h"

#include "core/WDRSysConfig.h"
#include "screens/common/AppContext.h"
#include "screens/common/ScreenNames.h"
#include "screens/member/MemberForm.h"
#include "screens/member/MemberServices.h"
#include "screens/member/MemberStyle.h"
#include "server/WDRMemberFormCheck.h"
#include "ui/BackButton.h"
#include "ui/NavigationController.h"
#include "ui/ScreenHelpers.h"

namespace wandora {
namespace {

// Both segmented controls use this frame below the field rows. showRegistration keeps only one of
// them visible.
const ui::Rect kControl(60, 20 + 3 * member_style::kRowStep, 200, 36);
// Segment indices, in the order of each control's titles.
constexpr int kLogIn = 0;
constexpr int kToRegistration = 1;
constexpr int kRegister = 0;
constexpr int kToLogIn = 1;

}  // namespace

WDRMemberViewController::WDRMemberViewController(AppContext& app) : app_(app) {
  setTitle(member_style::kCentreTitle);
}

void WDRMemberViewController::viewDidLoad() {
  ui::BackButton::install(*this);
  auto root = view();
  if (auto bg = WDRSysConfig::getValueWithKey("noteBgImg", "noteType"))
    root->setBackgroundImage(ui::Image::named(*bg));
  name_ = MemberForm::addField(*root, 0, "手机号码", "请输入手机号码");
  password_ = MemberForm::addField(*root, 1, "密码", "请输入密码", true);
  confirmation_ = MemberForm::addField(*root, 2, "确认密码", "请再次输入密码", true, &confirmationLabel_);
  loginControl_ = std::make_shared<ui::SegmentedControl>(std::vector<std::string>{"登录", "注册"});
  loginControl_->setFrame(kControl);
  loginControl_->addTarget(ui::ControlEvent::ValueChanged,
                           [this](ui::Control&) { loginSegment(loginControl_->selectedSegmentIndex()); });
  root->addSubview(loginControl_);
  regControl_ = std::make_shared<ui::SegmentedControl>(std::vector<std::string>{"提交注册", "返回登录"});
  regControl_->setFrame(kControl);
  regControl_->addTarget(ui::ControlEvent::ValueChanged,
                         [this](ui::Control&) { regSegment(regControl_->selectedSegmentIndex()); });
  root->addSubview(regControl_);
  // The screen starts in log-in mode.
  showRegistration(false);
}

void WDRMemberViewController::showRegistration(bool registration) {
  confirmation_->setHidden(!registration);
  confirmationLabel_->setHidden(!registration);
  regControl_->setHidden(!registration);
  loginControl_->setHidden(registration);
}

void WDRMemberViewController::loginSegment(int index) {
  // Resetting the selection to -1 lets the same segment send ValueChanged again on its next tap.
  // The index was read before the reset.
  loginControl_->setSelectedSegmentIndex(-1);
  if (index == kLogIn) login();
  if (index == kToRegistration) showRegistration(true);
}

void WDRMemberViewController::regSegment(int index) {
  regControl_->setSelectedSegmentIndex(-1);
  if (index == kRegister) regist();
  if (index == kToLogIn) showRegistration(false);
}

void WDRMemberViewController::login() {
  // A tap during a running log-in or registration does nothing.
  if (call_.busy()) return;
  if (auto refused = WDRMemberFormCheck::login(name_->text(), password_->text())) {
    MemberForm::tell(refused);
    return;
  }
  WDRMember member;
  member.mobile = name_->text();
  member.password = password_->text();
  auto& services = app_.services<MemberServices>();
  ui::showWaitView(std::nullopt);
  call_.run(
      [login = services.login, change = services.changeCurrentMember, member] {
        // With no login service the answer is nullopt, which reaches the completion as a failure
        // with no message.
        auto answer = login ? login(member) : std::nullopt;
        // The member's identifier, at the top of the answer or in its member.
        if (answer && answer->success && change) change(answer->id != 0 ? answer->id : answer->memberId);
        return answer;
      },
      [this](std::optional<WDRMemberAnswer> answer) {
        ui::removeWaitView();
        if (answer && answer->success) {
          name_->resignFirstResponder();
          password_->resignFirstResponder();
          password_->setText("");
          if (auto* nav = navigationController()) {
            // Opened on top of another screen, it goes back. As the only screen, it pushes the
            // member centre made from the registry instead.
            if (nav->viewControllers().size() > 1) {
              nav->popViewController(true);
            } else {
              nav->pushViewController(app_.registry().make(screens::kMemberCenter), true);
            }
          }
        }
        // The message is shown on success and refusal alike. It is nullopt when no answer came at
        // all.
        MemberForm::tell(answer ? answer->message.value_or("") : std::optional<std::string>{});
      },
      [] {
        ui::removeWaitView();
        MemberForm::tell(std::nullopt);
      });
}

// Registration here only calls the service and shows its message. It does not change the current
// member or leave the screen.
void WDRMemberViewController::regist() {
  if (call_.busy()) return;
  // Registration uses its own check, which also takes the confirmation field.
  if (auto refused =
          WDRMemberFormCheck::quickRegistration(name_->text(), password_->text(), confirmation_->text())) {
    MemberForm::tell(refused);
    return;
  }
  WDRMember member;
  member.mobile = name_->text();
  member.password = password_->text();
  ui::showWaitView(std::nullopt);
  // With no regist service the work returns an empty optional, as if no answer came.
  call_.run([regist = app_.services<MemberServices>().regist,
             member] { return regist ? regist(member) : std::optional<WDRMemberAnswer>{}; },
            [](std::optional<WDRMemberAnswer> answer) {
              ui::removeWaitView();
              MemberForm::tell(answer ? answer->message.value_or("") : std::optional<std::string>{});
            },
            [] {
              ui::removeWaitView();
              MemberForm::tell(std::nullopt);
            });
}

}  // namespace wandora
