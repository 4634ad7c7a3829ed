#include "screens/shell/PortalController.h"

#include "core/WDRBundleCache.h"
#include "core/WDRSysConfig.h"
#include "platform/Context.h"
#include "platform/Log.h"
#include "platform/SystemServices.h"
#include "screens/common/AppContext.h"
#include "screens/common/BackgroundWork.h"
#include "screens/shell/ShellServices.h"
#include "screens/shell/WDRCustomTabbarController.h"
#include "screens/shell/WDRLoadAppOperation.h"
#include "screens/shell/WDRMoreInfoController.h"
#include "screens/shell/WDRSelectCityController.h"
#include "server/WDRAppCache.h"
#include "server/WDRClientVersionService.h"
#include "ui/NavigationController.h"
#include "ui/Window.h"

namespace wandora {
namespace {

constexpr const char* kInitialising = "初始化...";
constexpr const char* kInitialised = "初始化完成...";
constexpr const char* kUpdatingCache = "正在更新缓存数据...";
constexpr const char* kUnpacking = "检测到默认城市数据包,正在解压,请稍后...";
constexpr const char* kInstalling = "正在安装城市信息...";
constexpr const char* kInstallFailed = "安装失败,正在退出安装模式...";
constexpr const char* kInstalled = "安装成功!";
constexpr const char* kNoNetworkMessage = "未连接到网络，请检查你的网络是否开启";
constexpr const char* kQuitButton = "退  出";
constexpr int kNoNetworkAlertTag = 1;

}  // namespace

PortalController::PortalController(AppContext& app) : app_(app) {}

PortalController::~PortalController() {
  // The operation may be waiting for the interface thread to take a status
  // word, which will not happen any more: it is told to stop instead.
  if (opertaion_) opertaion_->cancel();
  if (operationQueue_) {
    operationQueue_->cancelAll();
    // The queue waits for its operation when it goes: let that happen on a
    // worker, never on the interface thread.
    platform::ctx().workers->detach([queue = std::move(operationQueue_)] {});
  }
}

void PortalController::viewDidLoad() {
  WDRBundleCache::registerDefaultsFromSettingsBundle();
  if (WDRSysConfig::isNetworkReachable() &&
      WDRBundleCache::boolValue(WDRBundleCache::kUpdatePreference).value_or(false)) {
    getNewVersions();
  }
  if (auto* nav = navigationController()) nav->setNavigationBarHidden(true);
  auto root = view();
  root->setBackgroundColor(ui::kWhite);
  root->setBackgroundImage(ui::Image::named("Default.png"));
  versionLabel_ = std::make_shared<ui::Label>(ui::Rect(0, 380, 320, 20));
  versionLabel_->setText("版本:" + WDRSysConfig::getVersion().value_or(""));
  versionLabel_->setTextAlignment(ui::TextAlignment::Center);
  versionLabel_->setFont(ui::Font::system(14));
  root->addSubview(versionLabel_);
  infoLabel_ = std::make_shared<ui::Label>(ui::Rect(0, 280, 320, 20));
  infoLabel_->setText(kInitialising);
  infoLabel_->setTextAlignment(ui::TextAlignment::Center);
  infoLabel_->setFont(ui::Font::system(14));
  root->addSubview(infoLabel_);
  activityIndicatorView_ = std::make_shared<ui::ActivityIndicator>(ui::ActivityIndicatorStyle::Gray);
  activityIndicatorView_->setFrame(ui::Rect(140, 230, 40, 40));
  root->addSubview(activityIndicatorView_);
  startLoading();
  activityIndicatorView_->startAnimating();
}

void PortalController::startLoading() {
  operationQueue_ = std::make_shared<platform::OperationQueue>(platform::ctx().workers, 1);
  std::weak_ptr<ui::ViewController> weak = shared_from_this();
  opertaion_ = std::make_shared<WDRLoadAppOperation>(
      app_.services<ShellServices>(), [weak](const std::string& status) {
        if (auto self = std::dynamic_pointer_cast<PortalController>(weak.lock()))
          self->didFinishAppInit(status);
      });
  operationQueue_->addOperation(opertaion_);
}

void PortalController::pushTabFrame(AppContext& app, ui::ViewController& from, bool withListeners) {
  auto frame = std::make_shared<WDRCustomTabbarController>(app, 1);
  if (withListeners) frame->registerTabNotifications();
  if (auto* nav = from.navigationController()) {
    nav->setNavigationBarHidden(true);
    nav->pushViewController(frame, false);
  }
}

void PortalController::recordLaunch() {
  auto& services = app_.services<ShellServices>();
  if (services.loginCount) services.loginCount();
  platform::ctx().workers->detach([upload = services.uploadNoSyncLogins] {
    // Detached workers may outlive this screen: reach nothing but services.
    if (upload) upload();
  });
}

void PortalController::didFinishAppInit(const std::string& status) {
  using Op = WDRLoadAppOperation;
  platform::log().info("status {}", status);
  if (status == Op::kUpdateCache) {
    infoLabel_->setText(kUpdatingCache);
  } else if (status == Op::kFinish) {
    infoLabel_->setText(kInitialised);
    activityIndicatorView_->stopAnimating();
    pushTabFrame(app_, *this, true);
    recordLaunch();
  } else if (status == Op::kChooseStatus) {
    infoLabel_->setText(kInitialised);
    activityIndicatorView_->stopAnimating();
    isFirstChooseStat_ = true;
    showCityList();
    recordLaunch();
  } else if (status == Op::kUnpackStatus) {
    infoLabel_->setText(kUnpacking);
  } else if (status == Op::kUnpackInstallStatus) {
    infoLabel_->setText(kInstalling);
  } else if (status == Op::kUnpackFailStatus) {
    infoLabel_->setText(kInstallFailed);
    activityIndicatorView_->stopAnimating();
    showCityList();
  } else if (status == Op::kUnpackSuccessStatus) {
    infoLabel_->setText(kInstalled);
    activityIndicatorView_->stopAnimating();
    // The frame listens for "HiddenTab"/"ShowTab" here too, like on every
    // other path, so full-screen screens can hide its bar.
    pushTabFrame(app_, *this, true);
  } else if (status == Op::kNoNetwork) {
    activityIndicatorView_->stopAnimating();
    // Offline the app is usable with a current city only: the start-up sets
    // it from the stored city or the seed package. Cities of the catalogue
    // alone (stored when the selection opened online) give an empty app.
    if (WDRAppCache::getCurrentCity()) {
      infoLabel_->setText(kInitialised);
      pushTabFrame(app_, *this, true);
    } else {
      auto alert = std::make_shared<ui::Alert>("温馨提示", kNoNetworkMessage, this, std::string(kQuitButton));
      alert->tag = kNoNetworkAlertTag;
      alert->show();
    }
  }
}

void PortalController::showCityList() {
  std::shared_ptr<WDRSelectCityController> select;
  if (isFirstChooseStat_) {
    select = WDRSelectCityController::initWithNibNameFirstChoose(app_, true);
  } else {
    select = std::make_shared<WDRSelectCityController>(app_);
  }
  select->setIsLogin(true);
  navigationItem().setBackBarButtonItem(ui::BarButtonItem::withTitle("", nullptr));
  if (auto* nav = navigationController()) nav->pushViewController(select, false);
}

void PortalController::synToServer() {
  if (auto& upload = app_.services<ShellServices>().uploadNoSyncLogins) upload();
}

bool PortalController::compareVersion(const std::string& serverVersion) {
  return WDRClientVersionService::isNewerVersion(serverVersion, WDRSysConfig::getVersion().value_or(""));
}

void PortalController::getNewVersions() {
  auto getNewVersion = app_.services<ShellServices>().getNewVersion;
  versionWork_.run([getNewVersion] { return getNewVersion ? getNewVersion() : std::nullopt; },
                   [this](std::optional<std::vector<std::string>> answer) {
                     if (answer && answer->size() >= 2 && compareVersion((*answer)[0]))
                       showAlert((*answer)[1]);
                   });
}

void PortalController::showAlert(const std::string& description) {
  showNewVersionAlert(description, this);
}

void PortalController::clickedButtonAtIndex(ui::Alert& alert, int index) {
  if (alert.tag == kVersionAlertTag) {
    if (index == 1) platform::urlOpener().openURL(appStoreAddress());
  } else if (alert.tag == kNoNetworkAlertTag) {
    platform::processExit().exit(0);
  }
}

}  // namespace wandora
