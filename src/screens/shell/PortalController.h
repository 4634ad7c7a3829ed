#pragma once

#include <memory>
#include <string>

#include "platform/OperationQueue.h"
#include "screens/common/BackgroundWork.h"
#include "screens/common/ScreenLifetime.h"
#include "ui/ActivityIndicator.h"
#include "ui/Alert.h"
#include "ui/Label.h"
#include "ui/ViewController.h"

namespace wandora {

class AppContext;
class WDRLoadAppOperation;

// The launch portal: version line, status line and spinner while the
// start-up operation runs; it then opens the tab frame or city selection, or
// stops with the no-network alert.
class PortalController : public ui::ViewController, public ui::AlertDelegate {
 public:
  static constexpr int kVersionAlertTag = 222222;

  explicit PortalController(AppContext& app);
  // Stops the start-up operation's reports without waiting for it.
  ~PortalController() override;

  void viewDidLoad() override;

  // A status word of the start-up operation (interface thread).
  void didFinishAppInit(const std::string& status);
  void showCityList();
  void synToServer();
  void getNewVersions();
  // Whether the server's version is newer than the running one.
  static bool compareVersion(const std::string& serverVersion);
  void showAlert(const std::string& description);

  void clickedButtonAtIndex(ui::Alert& alert, int index) override;

  static void pushTabFrame(AppContext& app, ui::ViewController& from, bool withListeners);

 private:
  void startLoading();
  void recordLaunch();

  AppContext& app_;
  ScreenLifetime lifetime_;
  BackgroundWork versionWork_{lifetime_};
  std::shared_ptr<ui::Label> versionLabel_, infoLabel_;
  std::shared_ptr<ui::ActivityIndicator> activityIndicatorView_;
  std::shared_ptr<platform::OperationQueue> operationQueue_;
  std::shared_ptr<WDRLoadAppOperation> opertaion_;
  bool isFirstChooseStat_ = false;
};

}  // namespace wandora
