#pragma once

#include <memory>
#include <vector>

#include "ui/NavigationBar.h"
#include "ui/ViewController.h"

namespace ui {

// A stack of screens under a navigation bar. Push and pop run the appearance
// events of the screens involved when the stack is on screen; animated moves
// take 0.35 seconds of the clock.
class NavigationController : public ViewController {
 public:
  static constexpr double kTransitionSeconds = 0.35;

  explicit NavigationController(std::shared_ptr<ViewController> root = nullptr);
  ~NavigationController() override;

  void pushViewController(std::shared_ptr<ViewController> controller, bool animated);
  std::shared_ptr<ViewController> popViewController(bool animated);
  std::vector<std::shared_ptr<ViewController>> popToRootViewController(bool animated);
  std::vector<std::shared_ptr<ViewController>> popToViewController(const ViewController* controller,
                                                                   bool animated);
  void setViewControllers(std::vector<std::shared_ptr<ViewController>> controllers, bool animated);

  const std::vector<std::shared_ptr<ViewController>>& viewControllers() const { return stack_; }
  ViewController* topViewController() const { return stack_.empty() ? nullptr : stack_.back().get(); }
  // The top screen, or the modal screen it presents.
  ViewController* visibleViewController() const;

  NavigationBar& navigationBar() { return *bar_; }
  bool isNavigationBarHidden() const { return barHidden_; }
  void setNavigationBarHidden(bool hidden, bool animated = false);
  // True while an animated push or pop has not finished.
  bool isTransitioning() const { return transitioning_; }

  void loadView() override;

 protected:
  std::vector<ViewController*> appearanceChildren() const override;

 private:
  // Replaces the stack, showing `to` instead of `from` with appearance events.
  void transition(std::vector<std::shared_ptr<ViewController>> newStack, bool animated, bool forward);
  void layoutContent();
  void updateBar();

  std::vector<std::shared_ptr<ViewController>> stack_;
  std::shared_ptr<NavigationBar> bar_;
  std::shared_ptr<View> shownView_;
  bool barHidden_ = false;
  bool transitioning_ = false;
};

}  // namespace ui
