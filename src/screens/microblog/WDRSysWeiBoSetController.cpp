#include "screens/microblog/WDRSysWeiBoSetController.h"

#include "core/WDRSysConfig.h"
#include "screens/common/AppContext.h"
#include "screens/common/AppPalette.h"
#include "screens/common/SkinBackground.h"
#include "screens/microblog/MicroblogServices.h"
#include "screens/microblog/MicroblogStyle.h"
#include "screens/microblog/SinaAuthorizeController.h"
#include "screens/microblog/WDRQwViewController.h"
#include "screens/microblog/WDRWyViewController.h"
#include "server/WDRAppCache.h"
#include "server/microblog/WDRMicroblogAccounts.h"
#include "ui/BackButton.h"
#include "ui/ImageView.h"
#include "ui/Label.h"

namespace wandora {

namespace ms = microblog_style;

WDRSysWeiBoSetController::WDRSysWeiBoSetController(AppContext& app) : app_(app) {
  setTitle(ms::kSettingsTitle);
  hidesBottomBarWhenPushed = true;
}

void WDRSysWeiBoSetController::viewDidLoad() {
  ui::BackButton::install(*this);
  auto root = view();
  setSkinBackground(*root);
  table_ = std::make_shared<ui::TableView>(root->bounds(), ui::TableStyle::Grouped);
  table_->setAutoresizingMask(ui::kFlexibleWidth | ui::kFlexibleHeight);
  table_->setBackgroundColor(ui::kClear);
  table_->setDataSource(this);
  table_->setDelegate(this);
  root->addSubview(table_);
}

void WDRSysWeiBoSetController::viewWillAppear(bool animated) {
  (void)animated;
  refresh();
}

void WDRSysWeiBoSetController::refresh() {
  if (table_) table_->reloadData();
}

std::optional<std::string> WDRSysWeiBoSetController::boundName(Service service) const {
  switch (service) {
    case kSina: {
      auto name = WDRAppCache::getStoreCacheValue(WDRMicroblogAccounts::kSinaName);
      if (!name || !app_.services<MicroblogServices>().sinaLoggedIn()) return std::nullopt;
      return name;
    }
    case kTencent:
      return WDRAppCache::getStoreCacheValue(WDRMicroblogAccounts::kTencentName);
    case kNetEase:
      return WDRAppCache::getStoreCacheValue(WDRMicroblogAccounts::kNetEaseName);
  }
  return std::nullopt;
}

std::shared_ptr<ui::TableViewCell> WDRSysWeiBoSetController::cellForRow(ui::TableView&,
                                                                        ui::IndexPath indexPath) {
  const auto service = static_cast<Service>(indexPath.row);
  auto cell = std::make_shared<ui::TableViewCell>(ui::CellStyle::Value1);
  cell->setAccessoryType(ui::Accessory::DisclosureIndicator);
  auto icon = std::make_shared<ui::ImageView>(ui::Rect(10, 6, ms::kIconSize, ms::kIconSize));
  icon->setImage(ui::Image::named(ms::kServiceIcons[indexPath.row]));
  cell->contentView().addSubview(icon);
  auto name = std::make_shared<ui::Label>(ui::Rect(52, 7, 100, 30));
  name->setText(ms::kServiceNames[indexPath.row]);
  name->setFont(ui::Font::boldSystem(16));
  name->setBackgroundColor(ui::kClear);
  cell->contentView().addSubview(name);
  auto account = std::make_shared<ui::Label>(ui::Rect(120, 7, 140, 30));
  account->setText(boundName(service).value_or(ms::kUnbound));
  account->setFont(ui::Font::system(14));
  account->setTextColor(palette::kSecondaryText);
  account->setTextAlignment(ui::TextAlignment::Right);
  account->setBackgroundColor(ui::kClear);
  cell->contentView().addSubview(account);
  return cell;
}

void WDRSysWeiBoSetController::didSelectRow(ui::TableView& table, ui::IndexPath indexPath) {
  table.deselectRow(indexPath, true);
  const auto service = static_cast<Service>(indexPath.row);
  if (auto name = boundName(service)) {
    alertService_ = service;
    auto alert = std::make_shared<ui::Alert>(ms::kServiceNames[indexPath.row], "当前用户：" + *name, this,
                                             std::string(ms::kCancel),
                                             std::vector<std::string>{ms::kSwitchUser, ms::kUnbind});
    alert->show();
    return;
  }
  startBinding(service);
}

void WDRSysWeiBoSetController::startBinding(Service service) {
  if (!WDRSysConfig::isNetworkReachable()) {
    ui::showMessage(ms::kAlertTitle, ms::kNoNetwork, ms::kOk);
    return;
  }
  std::shared_ptr<MicroblogAuthController> auth;
  switch (service) {
    case kSina: {
      auth = std::make_shared<SinaAuthorizeController>(app_, true);
      auth->onFinish = [this, alive = lifetime_.aliveFlag()](bool loggedIn) {
        if (alive.expired()) return;
        if (!loggedIn) return refresh();
        sinaBinding_.start([this](bool) { refresh(); });
      };
      break;
    }
    case kTencent:
      auth = std::make_shared<WDRQwViewController>(app_, true);
      break;
    case kNetEase:
      auth = std::make_shared<WDRWyViewController>(app_, true);
      break;
  }
  if (!auth->onFinish) {
    auth->onFinish = [this, alive = lifetime_.aliveFlag()](bool) {
      if (!alive.expired()) refresh();
    };
  }
  MicroblogAuthController::present(*this, auth);
}

void WDRSysWeiBoSetController::clickedButtonAtIndex(ui::Alert& alert, int index) {
  if (!alertService_ || index == alert.cancelButtonIndex()) return;
  const auto service = *alertService_;
  const bool switching = alert.buttonTitleAt(index) == ms::kSwitchUser;
  switch (service) {
    case kSina:
      switching ? WDRMicroblogAccounts::switchSina() : WDRMicroblogAccounts::unbindSina();
      break;
    case kTencent:
      switching ? WDRMicroblogAccounts::switchTencent() : WDRMicroblogAccounts::unbindTencent();
      break;
    case kNetEase:
      switching ? WDRMicroblogAccounts::switchNetEase() : WDRMicroblogAccounts::unbindNetEase();
      break;
  }
  refresh();
  if (switching) startBinding(service);
}

void WDRSysWeiBoSetController::didDismissWithButtonIndex(ui::Alert&, int) {
  alertService_.reset();
}

}  // namespace wandora
