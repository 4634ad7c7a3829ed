#pragma once

#include <string>

#include "screens/common/ActivityArguments.h"
#include "store/records/WDRActivity.h"
#include "ui/ViewController.h"

namespace wandora {

// The prize of an activity whose points are all signed: the activity's
// prize, dates, sponsor and claims, and the member's prize serial number.
class WDRActivityPrizeController : public ui::ViewController {
 public:
  explicit WDRActivityPrizeController(const ActivityArguments& args);

  void viewDidLoad() override;

 private:
  WDRActivity activity_;
  std::string prizeNumber_;
};

}  // namespace wandora
