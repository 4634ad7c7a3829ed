#pragma once

#include <memory>
#include <string>
#include <vector>

#include "screens/common/BackgroundWork.h"
#include "screens/common/ScreenLifetime.h"
#include "ui/Alert.h"
#include "ui/ImageView.h"
#include "ui/TableView.h"
#include "ui/ViewController.h"

namespace wandora {

class AppContext;
// The "更多" tab: settings, microblog accounts, cache clearing, version
// check, feedback, rating, about, terms and quitting.
class WDRMoreInfoController : public ui::ViewController,
                              public ui::TableViewDataSource,
                              public ui::TableViewDelegate,
                              public ui::AlertDelegate {
 public:
  static constexpr int kClearAlertTag = 1;
  static constexpr int kRateAlertTag = 2;
  static constexpr int kVersionAlertTag = 222222;
  static constexpr const char* kMicroblogNameKeys[3] = {"SINA_WEIBO_KEY", "QQ_WEIBO_KEY", "WY_WEIBO_KEY"};
  // Account identifiers kept together with the names when clearing.
  static constexpr const char* kMicroblogIdKeys[2] = {"QQ_WEIBO_ID", "WY_WEIBO_ID"};

  explicit WDRMoreInfoController(AppContext& app);
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;

  // Clears the local data keeping the current city and the microblog
  // accounts; the confirmation alert follows on the interface thread.
  void clearCache();
  void checkVersion();

  int numberOfSections(ui::TableView&) override { return 3; }
  int numberOfRows(ui::TableView&, int section) override;
  std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView&, ui::IndexPath indexPath) override;
  double heightForRow(ui::TableView&, ui::IndexPath) override { return 40; }
  void didSelectRow(ui::TableView&, ui::IndexPath indexPath) override;
  void clickedButtonAtIndex(ui::Alert& alert, int index) override;

 private:
  void refreshIcons();

  AppContext& app_;
  ScreenLifetime lifetime_;
  BackgroundWork versionWork_{lifetime_};
  std::shared_ptr<ui::TableView> table_;
  std::shared_ptr<ui::ViewController> weiboScreen_;
  std::vector<std::shared_ptr<ui::ImageView>> icons_;
};

// The version comparison and alert shared by the portal and this list:
// "确定" (index 1) opens the store page.
std::shared_ptr<ui::Alert> showNewVersionAlert(const std::string& description, ui::AlertDelegate* delegate);

}  // namespace wandora
