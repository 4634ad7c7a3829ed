/*
 * Drives the "更多" tab, a grouped table with three sections whose row texts come from kRows. A tap
 * is dispatched by the text of the row: it pushes a screen, opens a confirmation alert, checks the
 * version or quits. Every alert is tagged, and clickedButtonAtIndex routes only the confirm button
 * by that tag. Three microblog icons sit on the account row; their images show whether a name key
 * is stored, and they are refreshed each time the screen appears and after the cache is cleared.
 * Cache clearing runs on a detached worker, and the version check runs through versionWork_.
 */
#include "screens/shell/WDRMoreInfoController.h"

#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "core/WDRSysConfig.h"
#include "platform/Context.h"
#include "platform/SystemServices.h"
#include "screens/common/AppContext.h"
#include "screens/common/BackgroundWork.h"
#include "screens/common/ScreenNames.h"
#include "screens/common/ScreenRegistry.h"
#include "screens/common/SkinBackground.h"
#include "screens/shell/ShellServices.h"
#include "screens/shell/WDRAboutUsController.h"
#include "screens/shell/WDRServiceInfoController.h"
#include "screens/shell/WDRSystemSetController.h"
#include "server/WDRAppCache.h"
#include "server/WDRClientVersionService.h"
#include "ui/NavigationController.h"
#include "ui/ScreenHelpers.h"

namespace wandora {
namespace {

// Sections 0 and 1 have four rows each. The nullptr slots in section 2 are never read, because
// numberOfRows reports one row there.
const char* const kRows[3][4] = {
    {"系统设置", "微博账户", "清除缓存", "检查更新"},
    {"意见反馈", "给我点评", "关于我们", "服务条款"},
    {"退 出", nullptr, nullptr, nullptr},
};
// Entry i goes with kMicroblogNameKeys[i]: a stored key shows the image from this array, a missing
// one the gray image from kIconsOff.
const char* const kIconsOn[3] = {"sina_btn.png", "weiboicon32.png", "wy_btn.png"};
const char* const kIconsOff[3] = {"sina_btngray.png", "weiboicon32gray.png", "wy_btngray.png"};

}  // namespace

// Cancel is button 0 and "确定" is button 1. The tag lets clickedButtonAtIndex tell this alert apart
// from the others, and the question text is appended to the description.
std::shared_ptr<ui::Alert> showNewVersionAlert(const std::string& description, ui::AlertDelegate* delegate) {
  auto alert = std::make_shared<ui::Alert>("最新版本功能提示", description + "，是否下载最新版本", delegate,
                                           std::string("取消"), std::vector<std::string>{"确定"});
  alert->tag = WDRMoreInfoController::kVersionAlertTag;
  alert->show();
  return alert;
}

WDRMoreInfoController::WDRMoreInfoController(AppContext& app) : app_(app) {
  setTitle("更多");
}

void WDRMoreInfoController::viewDidLoad() {
  auto root = view();
  setSkinBackground(*root);
  // The table fills the root view and resizes with it.
  table_ = std::make_shared<ui::TableView>(root->bounds(), ui::TableStyle::Grouped);
  table_->setAutoresizingMask(ui::kFlexibleWidth | ui::kFlexibleHeight);
  table_->setDataSource(this);
  table_->setDelegate(this);
  root->addSubview(table_);
  // The account screen is built once, with this controller as its opener, and the same instance is
  // pushed on every tap.
  ScreenArguments opener;
  opener.opener = this;
  weiboScreen_ = app_.registry().make(screens::kSysWeiBoSet, opener);
  // The icons are 32 points wide and 35 apart, at x = 175, 210 and 245.
  for (int i = 0; i < 3; ++i)
    icons_.push_back(std::make_shared<ui::ImageView>(ui::Rect(175 + 35 * i, 3, 32, 32)));
}

void WDRMoreInfoController::viewWillAppear(bool animated) {
  (void)animated;
  // The icons are refreshed before the reload, so the rebuilt account cell shows the current
  // bindings.
  refreshIcons();
  table_->reloadData();
}

void WDRMoreInfoController::refreshIcons() {
  for (int i = 0; i < 3; ++i) {
    // Only whether a value is present counts; its content does not.
    const bool bound = WDRAppCache::getStoreCacheValue(kMicroblogNameKeys[i]).has_value();
    icons_[static_cast<std::size_t>(i)]->setImage(ui::Image::named(bound ? kIconsOn[i] : kIconsOff[i]));
  }
}

int WDRMoreInfoController::numberOfRows(ui::TableView&, int section) {
  return section == 2 ? 1 : 4;
}

std::shared_ptr<ui::TableViewCell> WDRMoreInfoController::cellForRow(ui::TableView&,
                                                                     ui::IndexPath indexPath) {
  // A new cell is made on every call, with no reuse.
  auto cell = std::make_shared<ui::TableViewCell>();
  cell->textLabel().setText(kRows[indexPath.section][indexPath.row]);
  cell->setAccessoryType(ui::Accessory::DisclosureIndicator);
  // This is the "微博账户" row, and the same three icon views are added to every such cell that is
  // built.
  if (indexPath.section == 0 && indexPath.row == 1) {
    // On the row itself: the content view ends before the disclosure mark,
    // left of the third icon, and the window cuts what leaves a view.
    for (auto& icon : icons_)
      cell->addSubview(icon);
  }
  return cell;
}

void WDRMoreInfoController::didSelectRow(ui::TableView& table, ui::IndexPath indexPath) {
  table.deselectRow(indexPath, true);
  auto* nav = navigationController();
  // Dispatch matches the exact row text, including the space in "退 出". Changing a text in kRows
  // therefore means changing it here too.
  const std::string label = kRows[indexPath.section][indexPath.row];
  if (label == "系统设置") {
    // Without a navigation controller, the tap does nothing.
    if (nav) nav->pushViewController(std::make_shared<WDRSystemSetController>(), true);
  } else if (label == "微博账户") {
    if (nav) nav->pushViewController(weiboScreen_, true);
  } else if (label == "清除缓存") {
    auto alert = std::make_shared<ui::Alert>("温馨提示", "是否清除漫途客的缓存?", this, std::string("取消"),
                                             std::vector<std::string>{"确定"});
    alert->tag = kClearAlertTag;
    alert->show();
  } else if (label == "检查更新") {
    // Offline, the tap does nothing and no message is shown.
    if (WDRSysConfig::isNetworkReachable()) checkVersion();
  } else if (label == "意见反馈") {
    if (WDRSysConfig::isNetworkReachable() && nav) {
      ScreenArguments opener;
      opener.opener = this;
      nav->pushViewController(app_.registry().make(screens::kSuggest, opener), true);
    }
  } else if (label == "给我点评") {
    auto alert = std::make_shared<ui::Alert>("温馨提示", "是否跳转到APP STORE为本软件点评?", this,
                                             std::string("取消"), std::vector<std::string>{"确定"});
    alert->tag = kRateAlertTag;
    alert->show();
  } else if (label == "关于我们") {
    if (nav) nav->pushViewController(std::make_shared<WDRAboutUsController>(), true);
  } else if (label == "服务条款") {
    if (nav) nav->pushViewController(std::make_shared<WDRServiceInfoController>(), true);
  } else if (label == "退 出") {
    // Ends the process with status 0.
    platform::processExit().exit(0);
  }
}

void WDRMoreInfoController::clickedButtonAtIndex(ui::Alert& alert, int index) {
  // Index 0 is cancel; only "确定" acts.
  if (index != 1) return;
  if (alert.tag == kClearAlertTag) {
    clearCache();
  } else if (alert.tag == kRateAlertTag) {
    platform::urlOpener().openURL(appReviewAddress());
  } else if (alert.tag == kVersionAlertTag) {
    platform::urlOpener().openURL(appStoreAddress());
  }
}

void WDRMoreInfoController::clearCache() {
  // The microblog names stay, and their identifiers with them, or a kept
  // account could not post.
  std::vector<std::string> kept(std::begin(kMicroblogNameKeys), std::end(kMicroblogNameKeys));
  kept.insert(kept.end(), std::begin(kMicroblogIdKeys), std::end(kMicroblogIdKeys));
  ui::showWaitView(std::nullopt);
  // A weak pointer keeps the worker from holding the screen alive. shared_from_this needs the
  // controller to be owned by a shared_ptr, which it is when the tab bar creates it.
  std::weak_ptr<ui::ViewController> weak = shared_from_this();
  // The clearing runs on a worker: it may wait for a running install and
  // deletes whole tables, which the interface thread must not wait for.
  platform::ctx().workers->detach([weak, kept, clear = app_.services<ShellServices>().clearLocalData] {
    // A clearing that could not write (the store busy, a write failed) rolled
    // back: the user is told nothing was cleared.
    const bool cleared = clear && clear(kept);
    // The worker blocks until the main loop has run this. The wait view is removed and the message
    // is shown on both outcomes, even after the screen is gone.
    platform::ctx().mainLoop->postAndWait([weak, cleared] {
      ui::removeWaitView();
      // The result is null if the screen was destroyed, and then only the icon refresh is skipped.
      if (auto self = std::dynamic_pointer_cast<WDRMoreInfoController>(weak.lock())) self->refreshIcons();
      ui::showMessage("温馨提示", cleared ? "缓存清除成功" : "缓存清除失败，请稍后再试", "确定");
    });
  });
}

void WDRMoreInfoController::checkVersion() {
  ui::showWaitView(std::nullopt);
  // The function is copied out so the background work captures it instead of this.
  auto getNewVersion = app_.services<ShellServices>().getNewVersion;
  versionWork_.run(
      [getNewVersion] { return getNewVersion ? getNewVersion() : std::nullopt; },
      [this](std::optional<std::vector<std::string>> answer) {
        // Without an answer the indicator is taken away too: a spinner that
        // never ends would only block the list.
        ui::removeWaitView();
        // An answer needs the version at index 0 and a description at index 1. An empty or shorter
        // answer ends silently.
        if (!answer || answer->size() < 2) return;
        // A missing local version is compared as an empty string.
        if (WDRClientVersionService::isNewerVersion((*answer)[0], WDRSysConfig::getVersion().value_or(""))) {
          showNewVersionAlert((*answer)[1], this);
        } else {
          ui::showMessage("温馨提示", "当前版本为最新版本", "确定");
        }
      });
}

}  // namespace wandora
