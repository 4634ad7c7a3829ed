#pragma once

#include <memory>
#include <string>

#include "platform/OperationQueue.h"
#include "ui/ActivityIndicator.h"
#include "ui/Alert.h"
#include "ui/Label.h"
#include "ui/ViewController.h"

namespace wandora {

class WDRLoadAppOperation;

// The launch portal: version line, status line and spinner while the
// start-up operation runs; it then opens the tab frame or city selection, or
// stops with the no-network alert.
class PortalController : public ui::ViewController, public ui::AlertDelegate {
 public:
  static constexpr int kVersionAlertTag = 222222;

  PortalController();
  ~PortalController() override;

  void viewDidLoad() override;

  // A status word of the start-up operation (interface thread).
  void didFinishAppInit(const std::string& status);
  void showCityList();
  void synToServer();
  // The upload itself; runs on a worker and touches no screen.
  static void synToServerStatic();
  void getNewVersions();
  // Whether the server's version is newer than the running one.
  static bool compareVersion(const std::string& serverVersion);
  void showAlert(const std::string& description);

  bool isFirstChooseStat() const { return isFirstChooseStat_; }
  ui::Label& versionLabel() { return *versionLabel_; }
  ui::Label& infoLabel() { return *infoLabel_; }
  ui::ActivityIndicator& activityIndicatorView() { return *activityIndicatorView_; }
  platform::OperationQueue* operationQueue() { return operationQueue_.get(); }

  void clickedButtonAtIndex(ui::Alert& alert, int index) override;

  static void pushTabFrame(ui::ViewController& from, bool withListeners);

 private:
  void startLoading();
  void recordLaunch();

  std::shared_ptr<ui::Label> versionLabel_, infoLabel_;
  std::shared_ptr<ui::ActivityIndicator> activityIndicatorView_;
  std::unique_ptr<platform::OperationQueue> operationQueue_;
  std::shared_ptr<WDRLoadAppOperation> opertaion_;
  bool isFirstChooseStat_ = false;
};

}  // namespace wandora
