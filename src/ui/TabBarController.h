#pragma once

#include <memory>
#include <vector>

#include "ui/Button.h"
#include "ui/ViewController.h"

namespace ui {

class NavigationController;
class NotificationCenter;
class TabBarController;

class TabBarControllerDelegate {
 public:
  virtual ~TabBarControllerDelegate() = default;
  virtual bool shouldSelect(TabBarController&, ViewController&) { return true; }
  virtual void didSelect(TabBarController&, ViewController&) {}
};

// Tabs, each a screen (usually a navigation stack), over a 49-point bar of
// tab buttons. The bar can be hidden (the content then takes its room), and a
// stack whose pushed screen hides the bottom bar hides it while on top.
class TabBarController : public ViewController {
 public:
  static constexpr double kBarHeight = 49;

  TabBarController();
  ~TabBarController() override;

  void setViewControllers(std::vector<std::shared_ptr<ViewController>> controllers);
  const std::vector<std::shared_ptr<ViewController>>& viewControllers() const { return tabs_; }
  int selectedIndex() const { return selected_; }
  void setSelectedIndex(int index);
  ViewController* selectedViewController() const;
  void setDelegate(TabBarControllerDelegate* delegate) { delegate_ = delegate; }

  // The platform's bar.
  View& tabBar() { return *bar_; }
  bool isTabBarHidden() const { return barHidden_; }
  void setTabBarHidden(bool hidden);
  // Whether the bar is hidden now (by request or by a pushed screen).
  bool tabBarEffectivelyHidden() const;
  // Whether a screen on top of the selected stack hides the bottom bar.
  bool tabBarHiddenByPush() const { return hiddenByPush_; }

  // Hides the bar on "HiddenTab" and shows it on "ShowTab" (until destroyed).
  void listenForTabNotifications();

  // A tab's navigation stack changed (bottom-bar hiding follows it).
  void childStackChanged(NavigationController& child);
  // A tap on tab button `index` (user input).
  void userSelectTab(int index);

  void loadView() override;

 protected:
  std::vector<ViewController*> appearanceChildren() const override;
  // A pushed screen hid the bottom bar, or the last one that did went: a
  // frame that draws a bar of its own follows it here.
  virtual void tabBarHiddenByPushChanged() {}

 private:
  void rebuildBar();
  void layoutContent();
  // Bottom-bar hiding as the selected tab's stack asks.
  void followSelectedStack();

  std::vector<std::shared_ptr<ViewController>> tabs_;
  std::vector<std::shared_ptr<Button>> buttons_;
  std::shared_ptr<View> bar_;
  int selected_ = 0;
  bool barHidden_ = false;
  bool hiddenByPush_ = false;
  TabBarControllerDelegate* delegate_ = nullptr;
  std::weak_ptr<NotificationCenter> center_;  // where the tab notifications are heard
};

}  // namespace ui
