/*
 * Owns the tab controllers as adopted children and shows the selected one's view above a bar of
 * equal-width buttons. Selection changes bracket the view swap with appearance transitions
 * whenever the controller is visible. The bar's visibility combines an explicit request with the
 * selected navigation stack's hide-on-push screens. followSelectedStack recomputes that flag, and
 * layoutContent applies it to the frames. Work that needs the view is deferred until loadView when
 * the view isn't loaded.
 */
#include "ui/TabBarController.h"

#include "ui/FullScreenController.h"
#include "ui/NavigationController.h"
#include "ui/NotificationCenter.h"
#include "ui/Thread.h"
#include "ui/Window.h"

namespace ui {

TabBarController::TabBarController() {
  // The 320-point width is only initial; layoutContent resizes the bar to the container.
  bar_ = make<View>(Rect(0, 0, 320, kBarHeight));
  bar_->setBackgroundColor(rgb(20, 20, 20));
  bar_->setAutoresizingMask(kFlexibleWidth | kFlexibleTopMargin);
}

TabBarController::~TabBarController() {
  // The center is held weakly, so observers are removed only if it still exists.
  if (auto center = center_.lock()) center->removeObserver(this);
  for (auto& c : tabs_)
    releaseChild(*c);
}

void TabBarController::loadView() {
  auto v = make<View>(Window::applicationFrameFor());
  v->setBackgroundColor(kWhite);
  v->setAutoresizingMask(kFlexibleWidth | kFlexibleHeight);
  setView(v);
  // The bar must be a subview before layoutContent, which inserts content below it.
  v->addSubview(bar_);
  // Buttons are built from the bar's width at this point, before layoutContent resizes the bar.
  rebuildBar();
  layoutContent();
}

std::vector<ViewController*> TabBarController::appearanceChildren() const {
  // Only the selected tab receives appearance callbacks forwarded from this controller.
  if (auto* c = selectedViewController()) return {c};
  return {};
}

ViewController* TabBarController::selectedViewController() const {
  // Returns null for -1 (no tabs) or for an index left stale by a shorter list.
  if (selected_ < 0 || selected_ >= static_cast<int>(tabs_.size())) return nullptr;
  return tabs_[static_cast<std::size_t>(selected_)].get();
}

void TabBarController::setViewControllers(std::vector<std::shared_ptr<ViewController>> controllers) {
  UI_ASSERT_THREAD();
  // Visibility is read before any change, so the outgoing and incoming tabs get matching
  // transitions.
  const bool visible = isVisible();
  if (visible)
    if (auto* old = selectedViewController()) {
      // Begin and end run back to back, making a non-animated disappearance.
      old->beginAppearanceTransition(false, false);
      old->endAppearanceTransition();
    }
  // Old views are detached and old children released before the new list is adopted.
  for (auto& c : tabs_) {
    if (c->isViewLoaded()) c->view()->removeFromSuperview();
    releaseChild(*c);
  }
  tabs_ = std::move(controllers);
  for (auto& c : tabs_)
    adoptChild(*c);
  // The first tab is selected, or -1 when the list is empty.
  selected_ = tabs_.empty() ? -1 : 0;
  followSelectedStack();
  if (isViewLoaded()) {
    rebuildBar();
    layoutContent();
  }
  if (visible)
    if (auto* now = selectedViewController()) {
      now->beginAppearanceTransition(true, false);
      now->endAppearanceTransition();
    }
}

void TabBarController::setSelectedIndex(int index) {
  UI_ASSERT_THREAD();
  // Out-of-range or unchanged indexes are ignored; reselection is handled by userSelectTab
  // instead.
  if (index < 0 || index >= static_cast<int>(tabs_.size()) || index == selected_) return;
  const bool visible = isVisible();
  ViewController* old = selectedViewController();
  ViewController* now = tabs_[static_cast<std::size_t>(index)].get();
  // Both transitions begin before the views swap and end after, so each callback sees the new
  // arrangement.
  if (visible) {
    if (old) old->beginAppearanceTransition(false, false);
    now->beginAppearanceTransition(true, false);
  }
  // The old view is only detached here; layoutContent inserts the new one.
  if (old && old->isViewLoaded()) old->view()->removeFromSuperview();
  selected_ = index;
  followSelectedStack();
  if (isViewLoaded()) layoutContent();
  // Button states are updated in place rather than rebuilding the bar.
  for (std::size_t i = 0; i < buttons_.size(); ++i)
    buttons_[i]->setSelected(static_cast<int>(i) == selected_);
  if (visible) {
    if (old) old->endAppearanceTransition();
    now->endAppearanceTransition();
  }
}

void TabBarController::userSelectTab(int index) {
  if (index < 0 || index >= static_cast<int>(tabs_.size())) return;
  auto& target = *tabs_[static_cast<std::size_t>(index)];
  // Only user taps consult the delegate; setSelectedIndex bypasses it.
  if (delegate_ && !delegate_->shouldSelect(*this, target)) return;
  if (index == selected_) {
    // Tapping the selected tab returns its stack to the first screen.
    if (auto* nav = dynamic_cast<NavigationController*>(&target)) nav->popToRootViewController(true);
  } else {
    setSelectedIndex(index);
  }
  // didSelect fires on a reselect too, after the pop to root.
  if (delegate_) delegate_->didSelect(*this, target);
}

void TabBarController::setTabBarHidden(bool hidden) {
  barHidden_ = hidden;
  if (isViewLoaded()) layoutContent();
  markModelChanged();
}

void TabBarController::listenForTabNotifications() {
  auto center = NotificationCenter::defaultCenterShared();
  center_ = center;
  // Removing first keeps repeated calls from registering duplicate observers.
  center->removeObserver(this, kHiddenTabNotification);
  center->removeObserver(this, kShowTabNotification);
  // Captures this; the destructor's removeObserver stops callbacks after destruction.
  center->addObserver(this, kHiddenTabNotification, [this](const Notification&) { setTabBarHidden(true); });
  center->addObserver(this, kShowTabNotification, [this](const Notification&) { setTabBarHidden(false); });
}

bool TabBarController::tabBarEffectivelyHidden() const {
  return barHidden_ || hiddenByPush_;
}

void TabBarController::childStackChanged(NavigationController& child) {
  if (&child != selectedViewController()) return;
  followSelectedStack();
}

void TabBarController::followSelectedStack() {
  bool hide = false;
  if (auto* nav = dynamic_cast<NavigationController*>(selectedViewController())) {
    const auto& stack = nav->viewControllers();
    // Starts at 1, so the root screen never hides the bar; a stack [A, B, C] where only B hides it
    // stays hidden with B or C on top.
    for (std::size_t i = 1; i < stack.size(); ++i)
      hide = hide || stack[i]->hidesBottomBarWhenPushed;
  }
  // An unchanged result skips both the layout and the hook.
  if (hide == hiddenByPush_) return;
  hiddenByPush_ = hide;
  if (isViewLoaded()) layoutContent();
  tabBarHiddenByPushChanged();
}

void TabBarController::rebuildBar() {
  for (auto& b : buttons_)
    b->removeFromSuperview();
  buttons_.clear();
  const double w = bar_->frame().width();
  // Clamped to at least 1 so an empty tab list never divides by zero; 4 tabs over 320 points give
  // 80-point buttons at x = 0, 80, 160 and 240.
  const double n = static_cast<double>(std::max<std::size_t>(1, tabs_.size()));
  for (std::size_t i = 0; i < tabs_.size(); ++i) {
    auto& item = tabs_[i]->tabBarItem();
    auto button = make<Button>(Rect(static_cast<double>(i) * w / n, 0, w / n, kBarHeight));
    button->setTitle(item.title);
    button->setTitleFont(Font::boldSystem(10));
    button->setImage(item.image);
    if (!item.selectedImage.empty()) button->setImage(item.selectedImage, ControlState::Selected);
    button->setTitleColor(rgb(150, 150, 150));
    button->setTitleColor(kWhite, ControlState::Selected);
    button->setSelected(static_cast<int>(i) == selected_);
    const int index = static_cast<int>(i);
    // The index is captured by value so each button selects its own tab.
    button->addTarget(ControlEvent::TouchUpInside, [this, index](Control&) { userSelectTab(index); });
    bar_->addSubview(button);
    buttons_.push_back(button);
  }
}

void TabBarController::layoutContent() {
  auto container = view();
  const double w = container->frame().width(), h = container->frame().height();
  const bool hidden = tabBarEffectivelyHidden();
  bar_->setHidden(hidden);
  // The bar keeps its bottom frame even while hidden.
  bar_->setFrame(Rect(0, h - kBarHeight, w, kBarHeight));
  if (auto* c = selectedViewController()) {
    auto content = c->view();
    // With a container 460 high, the content is 411 high under a shown bar and 460 when the bar is
    // hidden.
    content->setFrame(Rect(0, 0, w, hidden ? h : h - kBarHeight));
    // Content goes below the bar and is inserted only once, so repeated layouts just reframe it.
    if (content->superview() != container.get()) container->insertSubviewBelow(content, bar_.get());
  }
}

}  // namespace ui
