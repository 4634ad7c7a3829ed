#pragma once

#include <vector>

#include <memory>

#include "ui/ViewController.h"

namespace wandora {

class AppContext;
class WDRMemberCenterGrids;
class WDRMemberLoginViewController;

// The root of the "会员" tab: the grid of personal functions, or the log-in
// view in its place when a visitor chose to log in (never both).
class WDRMemberCenterController : public ui::ViewController {
 public:
  explicit WDRMemberCenterController(AppContext& app);

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  // The log-in view in the centre's place counts as shown.
  std::vector<ui::ViewController*> visibleChildren() const override;

 private:
  void switchViews(bool toLogin);
  void buttonPressedWithType(int type, int tag);
  void push(std::shared_ptr<ui::ViewController> screen);

  AppContext& app_;
  std::shared_ptr<WDRMemberCenterGrids> grid_;
  std::shared_ptr<WDRMemberLoginViewController> login_;
  bool loginShown_ = false;
};

}  // namespace wandora
