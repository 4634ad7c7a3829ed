/*
 * Logs a member in with a phone number and password, or with a microblog account. It then leaves
 * in one of two ways set by loginstate. State 1 goes back on the navigation stack, to the opener
 * when it is there. Any other state calls onLoggedIn and leaves the rest to the owner. The
 * whenLoggedIn callback from the arguments runs after either path. The fields are emptied each
 * time the view appears, and each account button is in colour when its account name is stored.
 */
#include "screens/member/WDRMemberLoginViewController.h"

#include "core/WDRSysConfig.h"
#include "screens/common/AppContext.h"
#include "screens/member/MemberAccountRequest.h"
#include "screens/member/MemberForm.h"
#include "screens/member/MemberServices.h"
#include "screens/member/MemberStyle.h"
#include "screens/member/WDRMemberRegViewController.h"
#include "server/WDRAppCache.h"
#include "server/WDRMemberFormCheck.h"
#include "server/microblog/WDRMicroblogAccounts.h"
#include "ui/BackButton.h"
#include "ui/NavigationController.h"
#include "ui/ScreenHelpers.h"

namespace wandora {
namespace {

namespace style = member_style;

// A custom button of the account size on the account row; showBoundAccounts sets its picture.
std::shared_ptr<ui::Button> addAccountButton(ui::View& parent, double x, const std::string& name,
                                             std::function<void()> action) {
  auto button = std::make_shared<ui::Button>(
      ui::Rect(x, style::kAccountRowTop, style::kAccountButton, style::kAccountButton),
      ui::ButtonType::Custom);
  button->setAccessibilityLabel(name);
  button->addTarget(ui::ControlEvent::TouchUpInside,
                    [action = std::move(action)](ui::Control&) { action(); });
  parent.addSubview(button);
  return button;
}

}  // namespace

WDRMemberLoginViewController::WDRMemberLoginViewController(AppContext& app, const LoginArguments& args)
    : app_(app),
      loginstate_(args.loginstate),
      fastMoveController_(args.opener),
      whenLoggedIn_(args.loggedIn) {
  setTitle(style::kCentreTitle);
}

void WDRMemberLoginViewController::viewDidLoad() {
  // Only a pushed log-in view, state 1, gets its own back button; inside the member centre, the
  // centre installs its own.
  if (loginstate_ == 1) ui::BackButton::install(*this);
  auto root = view();
  if (auto bg = WDRSysConfig::getValueWithKey("noteBgImg", "noteType"))
    root->setBackgroundImage(ui::Image::named(*bg));
  // A tap on the bare background hides the keyboard.
  auto background = std::make_shared<ui::Button>(root->bounds());
  background->addTarget(ui::ControlEvent::TouchUpInside, [this](ui::Control&) { hideKeyboard(); });
  root->addSubview(background);
  userName_ = MemberForm::addField(*root, 0, "手机号码", "请输入手机号码");
  userName_->setDelegate(this);
  password_ = MemberForm::addField(*root, 1, "密码", "请输入密码", true);
  password_->setDelegate(this);
  MemberForm::addButton(*root, 2, 20, "登录", [this] { loginAction(); });
  MemberForm::addButton(*root, 2, 170, "注册", [this] { openRegistration(); });

  // Log-in with a microblog account, only while nobody is logged in (the
  // view leaves as soon as someone is).
  auto caption = std::make_shared<ui::Label>(style::kAccountCaption);
  caption->setText(style::kAccountCaptionText);
  caption->setFont(ui::Font::system(style::kFormFontSize));
  caption->setBackgroundColor(ui::kClear);
  root->addSubview(caption);
  auto done = [this] { loggedInWithAccount(); };
  sinaButton_ = addAccountButton(*root, style::kSinaButtonX, style::kSinaLogin, [this, done] {
    hideKeyboard();
    // Sina log-in starts only while nobody is logged in.
    if (!WDRAppCache::getIsLogin()) microblog_.sina(done);
  });
  qqButton_ = addAccountButton(*root, style::kQqButtonX, style::kQqLogin, [this, done] {
    hideKeyboard();
    microblog_.tencent(done);
  });
  showBoundAccounts();
}

void WDRMemberLoginViewController::viewWillAppear(bool) {
  userName_->setText("");
  password_->setText("");
  showBoundAccounts();
}

void WDRMemberLoginViewController::showBoundAccounts() {
  const bool sina = WDRAppCache::getStoreCacheValue(WDRMicroblogAccounts::kSinaName).has_value();
  const bool qq = WDRAppCache::getStoreCacheValue(WDRMicroblogAccounts::kTencentName).has_value();
  sinaButton_->setImage(ui::Image::named(sina ? "sina_btn.png" : "sina_btngray.png"));
  qqButton_->setImage(ui::Image::named(qq ? "weiboicon32.png" : "weiboicon32gray.png"));
}

void WDRMemberLoginViewController::viewDidAppear(bool) {
  // A member who logged in while this view was hidden makes it leave as soon as it shows.
  leaveIfLoggedIn();
}

void WDRMemberLoginViewController::leaveIfLoggedIn() {
  if (!WDRAppCache::getIsLogin()) return;
  if (loginstate_ == 1) {
    goBack();
  } else if (onLoggedIn) {
    onLoggedIn();
  }
}

void WDRMemberLoginViewController::hideKeyboard() {
  userName_->resignFirstResponder();
  password_->resignFirstResponder();
}

bool WDRMemberLoginViewController::textFieldShouldReturn(ui::TextField& field) {
  if (&field == userName_.get()) {
    // Return in the phone field moves to the password, and return in the password field logs in.
    password_->becomeFirstResponder();
  } else {
    loginAction();
  }
  return true;
}

void WDRMemberLoginViewController::loginAction() {
  hideKeyboard();
  // A tap while a log-in is still being sent is ignored.
  if (login_.busy()) return;
  // The form check's message is shown and nothing is sent.
  if (auto refused = WDRMemberFormCheck::login(userName_->text(), password_->text())) {
    MemberForm::tell(refused);
    return;
  }
  const auto& services = app_.services<MemberServices>();
  // sendMemberAccount is given the log-in call, the call that changes the current member and the
  // answer field holding the member id; loggedIn runs with the answer.
  sendMemberAccount(login_, {services.login, services.changeCurrentMember, &WDRMemberAnswer::memberId},
                    userName_->text(), password_->text(),
                    [this](const WDRMemberAnswer& answer) { loggedIn(answer); });
}

void WDRMemberLoginViewController::loggedIn(const WDRMemberAnswer& answer) {
  password_->setText("");
  // The callback is copied first so that it still runs after this screen has left.
  auto then = whenLoggedIn_;
  if (loginstate_ == 1) {
    goBack();
  } else {
    MemberForm::tell(answer.message.value_or(""));
    auto* nav = navigationController();
    // When this view was pushed on top of other screens, it is popped before onLoggedIn runs.
    if (nav && nav->topViewController() == this && nav->viewControllers().size() > 1)
      nav->popViewController(true);
    if (onLoggedIn) onLoggedIn();
  }
  if (then) then();
}

void WDRMemberLoginViewController::loggedInWithAccount() {
  password_->setText("");
  auto then = whenLoggedIn_;
  if (loginstate_ == 1) {
    goBack();
  } else if (onLoggedIn) {
    onLoggedIn();
  }
  if (then) then();
}

void WDRMemberLoginViewController::goBack() {
  auto* nav = navigationController();
  // Nothing happens unless this view is on top.
  if (!nav || nav->topViewController() != this) return;
  for (const auto& screen : nav->viewControllers()) {
    // Pops to the opener only while it is still on the stack; otherwise it goes one screen back,
    // and never past the root.
    if (fastMoveController_ && screen.get() == fastMoveController_) {
      nav->popToViewController(fastMoveController_, true);
      return;
    }
  }
  if (nav->viewControllers().size() > 1) nav->popViewController(true);
}

void WDRMemberLoginViewController::openRegistration() {
  // When embedded (any state but 1) with onRegister set, registration is left to the owner;
  // otherwise a registration screen is pushed and given the opener.
  if (loginstate_ != 1 && onRegister) {
    onRegister();
    return;
  }
  if (auto* nav = navigationController())
    nav->pushViewController(std::make_shared<WDRMemberRegViewController>(app_, fastMoveController_), true);
}

}  // namespace wandora
