#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/HttpClient.h"
#include "platform/OperationQueue.h"
#include "ui/NavigationController.h"
#include "ui/Window.h"

namespace wandora {

class AppContext;
class PortalController;

// A queued operation of the application-wide queue that runs an HTTP
// transfer (package downloads), so termination can cancel its request.
class WDRRequestOperation : public platform::Operation {
 public:
  virtual std::shared_ptr<platform::CancelToken> request() const = 0;
};

// The application object: the window with the main navigation stack (the
// portal at its root), the application-wide work queue, the crash recorder
// and the push hooks.
class wandora_iphoneAppDelegate {
 public:
  explicit wandora_iphoneAppDelegate(AppContext& app);
  ~wandora_iphoneAppDelegate();

  // The one application object of the process (null before launch).
  static wandora_iphoneAppDelegate* shared();

  bool didFinishLaunching();
  void didRegisterForRemoteNotificationsWithDeviceToken(const std::vector<std::uint8_t>& token);
  void didFailToRegisterForRemoteNotificationsWithError(const std::string& error);
  void didReceiveRemoteNotification();
  void applicationWillTerminate();
  void applicationWillResignActive() {}
  void applicationDidEnterBackground() {}
  void applicationWillEnterForeground() {}
  void applicationDidBecomeActive() {}

  // The token text without brackets and blanks.
  static std::string tokenString(const std::vector<std::uint8_t>& token);
  void syncToken(const std::string& token);
  void getNews();

  ui::Window& window() { return ui::Window::main(); }
  AppContext& appContext() { return app_; }
  std::shared_ptr<ui::NavigationController> navController() const { return navController_; }
  platform::OperationQueue& operation() { return *operation_; }
  std::shared_ptr<PortalController> portal() const { return portal_; }

 private:
  AppContext& app_;
  std::shared_ptr<ui::NavigationController> navController_;
  std::shared_ptr<PortalController> portal_;
  std::shared_ptr<platform::OperationQueue> operation_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace wandora
