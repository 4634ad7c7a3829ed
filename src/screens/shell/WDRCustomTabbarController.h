#pragma once

#include "screens/shell/BaseTabbarController.h"

namespace wandora {

class WDRButtomViewController;

// The root tab frame: home, map, trends, member centre and more, each in its
// own navigation stack tinted in the brand green.
class WDRCustomTabbarController : public BaseTabbarController {
 public:
  // The mode does not change the tabs.
  explicit WDRCustomTabbarController(int model = 1);
  static std::shared_ptr<WDRCustomTabbarController> initWithModel(int model) {
    return std::make_shared<WDRCustomTabbarController>(model);
  }

  struct TabSpec {
    const char* title;
    const char* iconFormat;
    const char* screen;
  };
  static const TabSpec kTabs[5];

  void viewDidLoad() override;

 private:
  bool built_ = false;
};

}  // namespace wandora
