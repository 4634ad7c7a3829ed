#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "ui/Alert.h"
#include "ui/Button.h"
#include "ui/View.h"

namespace wandora {

// The member centre's grid of personal functions. Its shape follows the
// session: 0 nobody logged in (seven items, all disabled), 1 logged in but
// offline (the first two enabled), 2 logged in and online (all eight,
// "注销用户" last).
class WDRMemberCenterGrids : public ui::View, private ui::AlertDelegate {
 public:
  explicit WDRMemberCenterGrids(ui::Rect frame);
  const char* className() const override { return "WDRMemberCenterGrids"; }

  // Recomputes the shape and redraws the items.
  void refreshView();
  int shape() const { return shape_; }

  // A logged-in member tapped item `tag`: type 1 offline, 2 online.
  std::function<void(int type, int tag)> buttonPressedWithType;
  // Nobody is logged in and the user chose "登录".
  std::function<void()> showLogin;

 private:
  void itemTapped(int tag);
  void clickedButtonAtIndex(ui::Alert&, int index) override;

  int shape_ = 0;
  std::vector<std::shared_ptr<ui::View>> items_;
};

}  // namespace wandora
