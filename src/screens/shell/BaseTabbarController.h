#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/TabBarController.h"

namespace wandora {

// A tab controller whose own bar is hidden and replaced by a bar of custom
// buttons (tags 22222 + index) over a background picture.
class BaseTabbarController : public ui::TabBarController {
 public:
  static constexpr int kFirstButtonTag = 22222;
  static constexpr double kBarHeight = 50;

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;

  void setTabBarBtnArray(std::vector<std::shared_ptr<ui::Button>> buttons) {
    tabBarBtnArray_ = std::move(buttons);
  }
  const std::vector<std::shared_ptr<ui::Button>>& tabBarBtnArray() const { return tabBarBtnArray_; }
  void setTabBarBackgroundImage(const ui::Image& image) { tabBarBackgroundImage_ = image; }
  ui::ImageView* bgView() const { return bgView_.get(); }
  int aindex() const { return aindex_; }
  int isFromOtherViewController = 0;
  bool hide() const { return hide_; }

  void buttonClick(ui::Button& button);
  void tabBarisSelected(int index);
  void tabbarHidden();
  void tabbarShow();
  // The reactions to "HiddenTab" / "ShowTab".
  void tabbarHiddens() { tabbarHidden(); }
  void tabbarShows() { tabbarShow(); }
  // Listens for "HiddenTab" and "ShowTab" until destroyed.
  void registerTabNotifications();
  ~BaseTabbarController() override;

 protected:
  void tabBarHiddenByPushChanged() override { showBarAsAsked(); }

 private:
  void buildCustomBar();
  // The custom bar is hidden while "HiddenTab" asks or a screen pushed on the
  // selected tab hides the bottom bar.
  void showBarAsAsked();

  std::vector<std::shared_ptr<ui::Button>> tabBarBtnArray_;
  ui::Image tabBarBackgroundImage_;
  std::shared_ptr<ui::ImageView> bgView_;
  int aindex_ = 0;
  bool hide_ = false;
  bool listening_ = false;
  bool hiddenByNotification_ = false;
};

}  // namespace wandora
