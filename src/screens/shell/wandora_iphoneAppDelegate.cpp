#include "screens/shell/wandora_iphoneAppDelegate.h"

#include "core/MediaSweep.h"
#include "core/WDRSysConfig.h"
#include "core/WDRUncaughtExceptionHandler.h"
#include "packages/CityDownload.h"
#include "packages/WDRPackService.h"
#include "platform/Context.h"
#include "platform/Log.h"
#include "platform/SystemServices.h"
#include "screens/common/AppContext.h"
#include "screens/shell/PortalController.h"
#include "screens/shell/ShellServices.h"
#include "ui/Alert.h"

namespace wandora {
namespace {

wandora_iphoneAppDelegate* gShared = nullptr;

}  // namespace

wandora_iphoneAppDelegate::wandora_iphoneAppDelegate(AppContext& app) : app_(app) {
  gShared = this;
}

wandora_iphoneAppDelegate::~wandora_iphoneAppDelegate() {
  if (operation_) {
    operation_->cancelAll();
    operation_->waitUntilAllOperationsAreFinished();
    auto& services = platform::ctx().services;
    if (auto it = services.find(CityDownload::kApplicationQueueService);
        it != services.end() && it->second == operation_)
      services.erase(it);
  }
  if (gShared == this) {
    gShared = nullptr;
    WDRPackService::setAlertPresenter(nullptr);
  }
}

wandora_iphoneAppDelegate* wandora_iphoneAppDelegate::shared() {
  return gShared;
}

bool wandora_iphoneAppDelegate::didFinishLaunching() {
  operation_ = std::make_shared<platform::OperationQueue>(platform::ctx().workers);
  // Package downloads find the queue through the context; a failed install
  // is told in an alert (handed to the interface thread by the service).
  platform::ctx().services[CityDownload::kApplicationQueueService] = operation_;
  WDRPackService::setAlertPresenter(
      [](const std::string& title, const std::string& message, const std::string& button) {
        ui::showMessage(title, message, button);
      });
  // Pictures and commentaries that are not what their names say (a Wi-Fi
  // login page kept by an older version) go, so they are fetched again.
  startMediaSweep();
  portal_ = std::make_shared<PortalController>(app_);
  navController_ = std::make_shared<ui::NavigationController>(portal_);
  WDRUncaughtExceptionHandler::setExceptionHandler();
  auto& push = platform::pushService();
  // The answer may come after the application object is gone (a quick quit).
  std::weak_ptr<bool> alive = alive_;
  push.registerForRemoteNotifications(
      [this, alive](const std::vector<std::uint8_t>& token) {
        if (!alive.expired()) didRegisterForRemoteNotificationsWithDeviceToken(token);
      },
      [this, alive](const std::string& error) {
        if (!alive.expired()) didFailToRegisterForRemoteNotificationsWithError(error);
      });
  push.setBadgeNumber(0);
  window().setRootViewController(navController_);
  window().setHidden(false);
  return true;
}

std::string wandora_iphoneAppDelegate::tokenString(const std::vector<std::uint8_t>& token) {
  std::string text = platform::describeToken(token);
  std::string out;
  for (char c : text) {
    if (c != '<' && c != '>' && c != ' ') out += c;
  }
  return out;
}

void wandora_iphoneAppDelegate::didRegisterForRemoteNotificationsWithDeviceToken(
    const std::vector<std::uint8_t>& token) {
  const std::string text = tokenString(token);
  if (!WDRSysConfig::isNetworkReachable()) return;
  platform::ctx().workers->detach([sync = app_.services<ShellServices>().syncUserDeveceToken, text] {
    if (sync) sync(text);
  });
}

void wandora_iphoneAppDelegate::didFailToRegisterForRemoteNotificationsWithError(const std::string& error) {
  platform::log().info("Error: {}", error);
}

void wandora_iphoneAppDelegate::syncToken(const std::string& token) {
  if (auto& sync = app_.services<ShellServices>().syncUserDeveceToken) sync(token);
}

void wandora_iphoneAppDelegate::didReceiveRemoteNotification() {
  platform::pushService().setBadgeNumber(0);
  platform::ctx().workers->detach([fetch = app_.services<ShellServices>().getNewsWithLastTime] {
    if (fetch) fetch(newsLastTime());
  });
}

void wandora_iphoneAppDelegate::getNews() {
  if (auto& fetch = app_.services<ShellServices>().getNewsWithLastTime) fetch(newsLastTime());
}

void wandora_iphoneAppDelegate::applicationWillTerminate() {
  if (!operation_) return;
  for (auto& op : operation_->operations()) {
    if (auto* request = dynamic_cast<WDRRequestOperation*>(op.get())) {
      if (auto token = request->request()) token->cancel();
    }
  }
  operation_->cancelAll();
}

}  // namespace wandora
