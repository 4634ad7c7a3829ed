#pragma once

#include "screens/shell/BaseTabbarController.h"

namespace wandora {

class AppContext;
class WDRButtomViewController;

// The root tab frame: home, map, trends, member centre and more, each in its
// own navigation stack tinted in the brand green.
class WDRCustomTabbarController : public BaseTabbarController {
 public:
  // The mode does not change the tabs.
  explicit WDRCustomTabbarController(AppContext& app, int model = 1);
  static std::shared_ptr<WDRCustomTabbarController> initWithModel(AppContext& app, int model) {
    return std::make_shared<WDRCustomTabbarController>(app, model);
  }

  struct TabSpec {
    const char* title;
    const char* iconFormat;
    const char* screen;
  };
  static const TabSpec kTabs[5];

  void viewDidLoad() override;

 private:
  AppContext& app_;
  bool built_ = false;
};

}  // namespace wandora
