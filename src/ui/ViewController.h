#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/InterfaceOrientation.h"
#include "ui/NavigationItem.h"
#include "ui/View.h"

namespace ui {

class NavigationController;
class TabBarController;

struct TabBarItem {
  std::string title;
  Image image;
  Image selectedImage;
  std::string badgeValue;
  int tag = 0;
};

// A screen: owns a view loaded on first use and receives the appearance
// events in the platform's order (will appear, did appear, will disappear,
// did disappear), forwarded by the containers that hold it.
class ViewController : public std::enable_shared_from_this<ViewController> {
 public:
  ViewController();
  virtual ~ViewController();
  ViewController(const ViewController&) = delete;
  ViewController& operator=(const ViewController&) = delete;

  std::shared_ptr<View> view();
  bool isViewLoaded() const { return static_cast<bool>(view_); }
  virtual void loadView();
  virtual void viewDidLoad() {}
  virtual void viewWillAppear(bool animated) { (void)animated; }
  virtual void viewDidAppear(bool animated) { (void)animated; }
  virtual void viewWillDisappear(bool animated) { (void)animated; }
  virtual void viewDidDisappear(bool animated) { (void)animated; }

  const std::string& title() const { return title_; }
  virtual void setTitle(const std::string& title);
  NavigationItem& navigationItem() { return navigationItem_; }
  TabBarItem& tabBarItem() { return tabBarItem_; }
  bool hidesBottomBarWhenPushed = false;

  ViewController* parentViewController() const { return parent_; }
  NavigationController* navigationController() const;
  TabBarController* tabBarController() const;

  // A screen that lays itself out under the status bar too (a photo viewer,
  // a camera): presented modally it covers the whole window.
  bool wantsFullScreenLayout = false;
  // Modal presentation over the whole screen (slides up when animated).
  void presentModalViewController(std::shared_ptr<ViewController> controller, bool animated);
  // Dismisses the controller this one presents, or, when it presents none,
  // this one (or the modal screen it is part of).
  void dismissModalViewController(bool animated);
  ViewController* modalViewController() const { return modal_.get(); }
  ViewController* presentingViewController() const { return presenting_; }

  // Rotation. When the device turns, the window asks the screen presented on
  // top (the last modal screen, else the root) whether it turns with it; a
  // screen that does gets the three calls around its new layout: before the
  // window changes size, inside the rotation's animation (its view already
  // has the new size) and once the rotation is over. Screens keep portrait
  // unless they say otherwise.
  virtual bool shouldAutorotateToInterfaceOrientation(InterfaceOrientation orientation) {
    return orientation == InterfaceOrientation::Portrait;
  }
  virtual void willRotateToInterfaceOrientation(InterfaceOrientation to, double duration) {
    (void)to;
    (void)duration;
  }
  virtual void willAnimateRotationToInterfaceOrientation(InterfaceOrientation to, double duration) {
    (void)to;
    (void)duration;
  }
  virtual void didRotateFromInterfaceOrientation(InterfaceOrientation from) { (void)from; }
  // The window's orientation now.
  InterfaceOrientation interfaceOrientation() const;

  // Appearance state and the transitions containers drive.
  enum class Appearance { Disappeared, Appearing, Appeared, Disappearing };
  Appearance appearance() const { return appearance_; }
  bool isVisible() const {
    return appearance_ == Appearance::Appearing || appearance_ == Appearance::Appeared;
  }
  void beginAppearanceTransition(bool appearing, bool animated);
  void endAppearanceTransition();
  // The child screens shown with this one now (a pager's pages, a
  // container's content), for lookups of what is on screen.
  virtual std::vector<ViewController*> visibleChildren() const;
  // Runs once, right after the next viewDidDisappear.
  void onNextDisappear(std::function<void()> fn) { disappearHooks_.push_back(std::move(fn)); }

 protected:
  void setView(std::shared_ptr<View> view) { view_ = std::move(view); }
  void adoptChild(ViewController& child) { child.parent_ = this; }
  void releaseChild(ViewController& child) {
    if (child.parent_ == this) child.parent_ = nullptr;
  }
  // The children that appear and disappear with this controller.
  virtual std::vector<ViewController*> appearanceChildren() const { return {}; }

 private:
  friend class Window;
  ViewController* rootAncestor();

  std::shared_ptr<View> view_;
  std::string title_;
  NavigationItem navigationItem_;
  TabBarItem tabBarItem_;
  ViewController* parent_ = nullptr;
  std::shared_ptr<ViewController> modal_;
  ViewController* presenting_ = nullptr;
  Appearance appearance_ = Appearance::Disappeared;
  bool transitionAnimated_ = false;
  std::vector<std::function<void()>> disappearHooks_;
};

}  // namespace ui
