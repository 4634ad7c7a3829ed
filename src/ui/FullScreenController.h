#pragma once

#include "ui/ViewController.h"

namespace ui {

// Posted by full-height screens: "HiddenTab" when one is about to appear,
// "ShowTab" when it has disappeared. A tab frame registered for them hides
// and shows its tab bar.
inline constexpr char kHiddenTabNotification[] = "HiddenTab";
inline constexpr char kShowTabNotification[] = "ShowTab";

// A screen that covers the tab bar while it is shown. Subclasses overriding
// viewWillAppear / viewDidDisappear call these versions too.
class FullScreenController : public ViewController {
 public:
  void viewWillAppear(bool animated) override;
  void viewDidDisappear(bool animated) override;
};

}  // namespace ui
