/*
 * Shows the member centre's grid and puts the log-in view in its place when the grid asks, with
 * loginShown_ recording which one is on screen. The log-in controller is made once, adopted as a
 * child and reused. When it reports a log-in, or its back button is pressed, the grid comes back
 * refreshed. Taps from the grid become pushed screens, found by registry name or built by class,
 * or a log-out.
 */
#include "screens/member/WDRMemberCenterController.h"

#include "screens/common/AppContext.h"
#include "screens/common/ScreenNames.h"
#include "screens/member/MemberStyle.h"
#include "screens/member/WDRMemberCenterGrids.h"
#include "screens/member/WDRMemberLoginViewController.h"
#include "screens/member/WDRMemberRegViewController.h"
#include "screens/member/WDRPersonalInfoController.h"
#include "screens/member/WDRPersonalPwdController.h"
#include "server/WDRAppCache.h"
#include "ui/BackButton.h"
#include "ui/BarButtonItem.h"
#include "ui/NavigationController.h"

namespace wandora {
namespace {

// The type the grid sends with a tap: 1 logged in offline, 2 logged in online.
constexpr int kOffline = 1;
constexpr int kOnline = 2;
constexpr int kLogoutItem = 7;
// The grid items that open a screen of another area, by item tag.
constexpr const char* kOpenedByName[] = {screens::kPersonalNoteList, screens::kPersonMyFavor,
                                         screens::kPersonalTravelNoteList, screens::kPersonalCommentList,
                                         screens::kCityDownload};

}  // namespace

WDRMemberCenterController::WDRMemberCenterController(AppContext& app) : app_(app) {
  setTitle(member_style::kCentreTitle);
}

void WDRMemberCenterController::viewDidLoad() {
  grid_ = std::make_shared<WDRMemberCenterGrids>(view()->bounds());
  grid_->setAutoresizingMask(ui::kFlexibleWidth | ui::kFlexibleHeight);
  grid_->buttonPressedWithType = [this](int type, int tag) { buttonPressedWithType(type, tag); };
  grid_->showLogin = [this] { switchViews(true); };
  view()->addSubview(grid_);
}

void WDRMemberCenterController::viewWillAppear(bool) {
  setTitle(member_style::kCentreTitle);
  // Coming back logged in leaves the log-in view if it was shown, or else redraws the grid.
  if (WDRAppCache::getIsLogin()) {
    if (loginShown_) {
      switchViews(false);
    } else {
      grid_->refreshView();
    }
  } else if (loginShown_) {
    // While logged out with the log-in view shown, that view's own viewWillAppear empties its
    // fields and refreshes its account buttons.
    login_->viewWillAppear(false);
  } else {
    grid_->refreshView();
  }
}

std::vector<ui::ViewController*> WDRMemberCenterController::visibleChildren() const {
  auto shown = ui::ViewController::visibleChildren();
  // The log-in view counts as a child only while it holds the grid's place and this screen is
  // visible.
  if (loginShown_ && login_ && isVisible()) shown.push_back(login_.get());
  return shown;
}

void WDRMemberCenterController::switchViews(bool toLogin) {
  if (toLogin) {
    if (!login_) {
      LoginArguments args;
      // Log-in state 0 makes the log-in view report success through onLoggedIn rather than going
      // back.
      args.loginstate = 0;
      args.opener = this;
      login_ = std::make_shared<WDRMemberLoginViewController>(app_, args);
      adoptChild(*login_);
      login_->onLoggedIn = [this] { switchViews(false); };
      login_->onRegister = [this] { push(std::make_shared<WDRMemberRegViewController>(app_, nullptr)); };
      login_->view()->setFrame(view()->bounds());
    }
    grid_->removeFromSuperview();
    view()->addSubview(login_->view());
    login_->viewWillAppear(false);
    loginShown_ = true;
    // While the log-in view is shown, the back button returns to the grid instead of leaving the
    // tab.
    ui::BackButton::install(*this, [this] { switchViews(false); });
  } else {
    if (login_) login_->view()->removeFromSuperview();
    grid_->refreshView();
    if (!grid_->superview()) view()->addSubview(grid_);
    loginShown_ = false;
    navigationItem().setLeftBarButtonItem(nullptr);
  }
}

void WDRMemberCenterController::push(std::shared_ptr<ui::ViewController> screen) {
  if (auto* nav = navigationController()) nav->pushViewController(std::move(screen), true);
}

void WDRMemberCenterController::buttonPressedWithType(int type, int tag) {
  // Offline, only tags 0 and 1 do anything, matching the two items the grid enables offline; any
  // other type is ignored.
  if (type == kOffline && tag > 1) return;
  if (type != kOffline && type != kOnline) return;
  ScreenArguments args;
  args.opener = this;
  // Tag 2, for example, opens the travel-note list by name; tags 5 and 6 are built directly, and 7
  // logs out and redraws the grid.
  if (tag >= 0 && tag < static_cast<int>(std::size(kOpenedByName))) {
    push(app_.registry().make(kOpenedByName[tag], args));
  } else if (tag == 5) {
    push(std::make_shared<WDRPersonalInfoController>(app_));
  } else if (tag == 6) {
    push(std::make_shared<WDRPersonalPwdController>(app_));
  } else if (tag == kLogoutItem) {
    WDRAppCache::logout();
    grid_->refreshView();
  }
}

}  // namespace wandora
