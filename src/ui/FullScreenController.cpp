/*
 * Posts the tab-hiding notification when the screen is about to appear and the tab-showing one
 * after it has disappeared, each after the base call and with this screen as sender.
 */
#include "ui/FullScreenController.h"

#include "ui/NotificationCenter.h"

namespace ui {

void FullScreenController::viewWillAppear(bool animated) {
  ViewController::viewWillAppear(animated);
  NotificationCenter::defaultCenter().post(kHiddenTabNotification, this);
}

void FullScreenController::viewDidDisappear(bool animated) {
  ViewController::viewDidDisappear(animated);
  NotificationCenter::defaultCenter().post(kShowTabNotification, this);
}

}  // namespace ui
