#include "screens/shell/BaseTabbarController.h"

#include "ui/NavigationController.h"
#include "ui/NotificationCenter.h"

namespace wandora {

BaseTabbarController::~BaseTabbarController() {
  ui::NotificationCenter::defaultCenter().removeObserver(this);
}

void BaseTabbarController::viewDidLoad() {
  setTabBarHidden(true);
}

void BaseTabbarController::viewWillAppear(bool animated) {
  ui::TabBarController::viewWillAppear(animated);
  if (!hide_) buildCustomBar();
}

void BaseTabbarController::buildCustomBar() {
  hide_ = true;
  auto root = view();
  const double width = root->bounds().size.width;
  const double height = root->bounds().size.height;
  bgView_ = std::make_shared<ui::ImageView>(ui::Rect(0, height - kBarHeight, width, kBarHeight));
  bgView_->setImage(tabBarBackgroundImage_);
  bgView_->setAutoresizingMask(ui::kFlexibleWidth | ui::kFlexibleTopMargin);
  root->addSubview(bgView_);
  const auto n = static_cast<double>(tabBarBtnArray_.size());
  for (std::size_t i = 0; i < tabBarBtnArray_.size(); ++i) {
    auto& button = tabBarBtnArray_[i];
    button->setFrame(
        ui::Rect(static_cast<double>(i) * width / n, height - kBarHeight, width / n, kBarHeight));
    button->setTitleFont(ui::Font::boldSystem(12));
    // Icon centred above the title.
    button->setImageEdgeInsets(ui::EdgeInsets{-12, 0, 0, 0});
    button->setTitleEdgeInsets(ui::EdgeInsets{30, 0, 0, 0});
    button->setTag(kFirstButtonTag + static_cast<int>(i));
    button->setSelected(i == 0 && !isFromOtherViewController);
    button->addTarget(ui::ControlEvent::TouchUpInside,
                      [this](ui::Control& sender) { buttonClick(static_cast<ui::Button&>(sender)); });
    button->setAutoresizingMask(ui::kFlexibleTopMargin);
    root->addSubview(button);
  }
  showBarAsAsked();
}

void BaseTabbarController::buttonClick(ui::Button& button) {
  const int index = button.tag() - kFirstButtonTag;
  aindex_ = index;
  tabBarisSelected(index);
}

void BaseTabbarController::tabBarisSelected(int index) {
  if (index == selectedIndex()) {
    if (auto* nav = dynamic_cast<ui::NavigationController*>(selectedViewController())) {
      nav->popToRootViewController(true);
    }
    return;
  }
  for (auto& button : tabBarBtnArray_)
    button->setSelected(button->tag() == kFirstButtonTag + index);
  setSelectedIndex(index);
}

void BaseTabbarController::tabbarHidden() {
  hiddenByNotification_ = true;
  showBarAsAsked();
}

void BaseTabbarController::tabbarShow() {
  hiddenByNotification_ = false;
  showBarAsAsked();
  for (auto& button : tabBarBtnArray_)
    button->setSelected(button->tag() == kFirstButtonTag + aindex_);
}

void BaseTabbarController::showBarAsAsked() {
  const bool hidden = hiddenByNotification_ || tabBarHiddenByPush();
  if (bgView_) bgView_->setHidden(hidden);
  for (auto& button : tabBarBtnArray_)
    button->setHidden(hidden);
}

void BaseTabbarController::registerTabNotifications() {
  auto& center = ui::NotificationCenter::defaultCenter();
  center.removeObserver(this);
  listening_ = true;
  center.addObserver(this, "HiddenTab", [this](const ui::Notification&) { tabbarHiddens(); });
  center.addObserver(this, "ShowTab", [this](const ui::Notification&) { tabbarShows(); });
}

}  // namespace wandora
