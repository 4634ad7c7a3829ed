/*
 * Keeps a stack of child controllers under a bar. Every push, pop or replacement builds a new
 * stack and passes it to transition. transition releases the controllers that leave, adopts the
 * new ones, rebuilds the bar and lays out the top view below the bar. When the controller is
 * visible, it wraps the change in appearance transitions and slides the views if animated.
 * layoutContent alone sizes and inserts the shown view, and does nothing until the view is loaded.
 */
#include "ui/NavigationController.h"

#include <algorithm>

#include "ui/Animation.h"
#include "ui/TabBarController.h"
#include "ui/Thread.h"
#include "ui/Window.h"

namespace ui {

NavigationController::NavigationController(std::shared_ptr<ViewController> root) {
  bar_ = make<NavigationBar>();
  // popViewController returns nothing with a single screen, so a back tap on the root does
  // nothing.
  bar_->onBack = [this] { popViewController(true); };
  if (root) {
    adoptChild(*root);
    stack_.push_back(std::move(root));
  }
}

NavigationController::~NavigationController() {
  for (auto& c : stack_)
    releaseChild(*c);
}

void NavigationController::loadView() {
  auto v = make<View>(Window::applicationFrameFor());
  v->setBackgroundColor(kWhite);
  v->setClipsToBounds(true);
  v->setAutoresizingMask(kFlexibleWidth | kFlexibleHeight);
  setView(v);
  bar_->setFrame(Rect(0, 0, v->frame().width(), NavigationBar::kHeight));
  v->addSubview(bar_);
  updateBar();
  layoutContent();
}

std::vector<ViewController*> NavigationController::appearanceChildren() const {
  // Only the top controller receives appearance events from this container.
  if (stack_.empty()) return {};
  return {stack_.back().get()};
}

ViewController* NavigationController::visibleViewController() const {
  ViewController* top = topViewController();
  // A modal shown by the top controller takes precedence over one shown by this controller.
  if (top && top->modalViewController()) return top->modalViewController();
  if (modalViewController()) return modalViewController();
  return top;
}

void NavigationController::layoutContent() {
  if (!isViewLoaded() || stack_.empty()) return;
  auto container = view();
  const double w = container->frame().width(), h = container->frame().height();
  bar_->setHidden(barHidden_);
  bar_->setFrame(Rect(0, 0, w, NavigationBar::kHeight));
  const double top = barHidden_ ? 0 : NavigationBar::kHeight;
  auto content = stack_.back()->view();
  content->setFrame(Rect(0, top, w, h - top));
  // The content is inserted below the bar so the bar stays on top; a view already in the container
  // is only resized.
  if (content->superview() != container.get()) container->insertSubviewBelow(content, bar_.get());
  shownView_ = content;
}

void NavigationController::updateBar() {
  std::vector<NavigationItem*> items;
  for (auto& c : stack_)
    items.push_back(&c->navigationItem());
  bar_->setItems(items);
  // A containing tab bar controller is told each time the bar is rebuilt from the stack.
  if (auto* tabs = tabBarController()) tabs->childStackChanged(*this);
}

void NavigationController::transition(std::vector<std::shared_ptr<ViewController>> newStack, bool animated,
                                      bool forward) {
  UI_ASSERT_THREAD();
  if (newStack.empty()) return;
  std::shared_ptr<ViewController> from = stack_.empty() ? nullptr : stack_.back();
  std::shared_ptr<ViewController> to = newStack.back();
  // Controllers missing from the new stack are released first. Then every controller in the new
  // stack is adopted, including those kept from the old one.
  for (auto& c : stack_)
    if (std::find(newStack.begin(), newStack.end(), c) == newStack.end()) releaseChild(*c);
  for (auto& c : newStack)
    adoptChild(*c);
  stack_ = std::move(newStack);
  // When the top controller stays the same, for example when only lower screens change, only the
  // bar is rebuilt, with no appearance events and no slide.
  if (from == to) {
    updateBar();
    return;
  }
  const bool visible = isVisible();
  // The slide runs only when the controller is visible and loaded; otherwise the finish step runs
  // at once.
  animated = animated && visible && isViewLoaded();
  if (visible) {
    if (from) from->beginAppearanceTransition(false, animated);
    to->beginAppearanceTransition(true, animated);
  }
  updateBar();
  if (!isViewLoaded()) return;
  // The old view is captured before layoutContent brings in the new one.
  std::shared_ptr<View> oldView = from ? from->view() : nullptr;
  layoutContent();
  // The finish step holds this controller weakly, so if the controller is destroyed mid-animation
  // the step does nothing.
  std::weak_ptr<ViewController> weakSelf = shared_from_this();
  auto finish = [weakSelf, from, to, oldView, visible](bool) {
    auto self = std::static_pointer_cast<NavigationController>(weakSelf.lock());
    if (!self) return;
    // The old view is removed unless, by the time the slide ends, it is again the top controller's
    // view.
    if (oldView && (self->stack_.empty() || self->stack_.back()->view() != oldView))
      oldView->removeFromSuperview();
    self->transitioning_ = false;
    if (visible) {
      if (from) from->endAppearanceTransition();
      to->endAppearanceTransition();
    }
  };
  if (!animated) {
    finish(true);
    return;
  }
  transitioning_ = true;
  auto newView = to->view();
  const double w = view()->frame().width();
  const Rect target = newView->frame();
  // Slide: the new screen comes from the right on a push, from the left on a pop.
  newView->setFrame(Rect(forward ? w : -w, target.y(), target.width(), target.height()));
  Animator::current().animate(
      kTransitionSeconds,
      [&] {
        newView->setFrame(target);
        if (oldView) {
          const Rect f = oldView->frame();
          oldView->setFrame(Rect(forward ? -w : w, f.y(), f.width(), f.height()));
        }
      },
      finish);
}

void NavigationController::pushViewController(std::shared_ptr<ViewController> controller, bool animated) {
  if (!controller) return;
  // Pushing a controller that is already in the stack does nothing.
  if (std::find(stack_.begin(), stack_.end(), controller) != stack_.end()) return;
  auto stack = stack_;
  stack.push_back(std::move(controller));
  transition(std::move(stack), animated, true);
}

std::shared_ptr<ViewController> NavigationController::popViewController(bool animated) {
  // The root is never popped; the return value is the controller that was on top.
  if (stack_.size() < 2) return nullptr;
  auto popped = stack_.back();
  auto stack = stack_;
  stack.pop_back();
  transition(std::move(stack), animated, false);
  return popped;
}

std::vector<std::shared_ptr<ViewController>> NavigationController::popToRootViewController(bool animated) {
  if (stack_.size() < 2) return {};
  // Everything above the root is returned, bottom first.
  std::vector<std::shared_ptr<ViewController>> popped(stack_.begin() + 1, stack_.end());
  transition({stack_.front()}, animated, false);
  return popped;
}

std::vector<std::shared_ptr<ViewController>> NavigationController::popToViewController(
    const ViewController* target, bool animated) {
  auto it = std::find_if(stack_.begin(), stack_.end(), [&](auto& c) { return c.get() == target; });
  // Nothing is popped when the target is not in the stack or is already on top.
  if (it == stack_.end() || it + 1 == stack_.end()) return {};
  std::vector<std::shared_ptr<ViewController>> popped(it + 1, stack_.end());
  transition(std::vector<std::shared_ptr<ViewController>>(stack_.begin(), it + 1), animated, false);
  return popped;
}

void NavigationController::setViewControllers(std::vector<std::shared_ptr<ViewController>> controllers,
                                              bool animated) {
  // The slide direction follows the stack sizes. A new stack at least as long as the old one
  // slides in like a push, so replacing 3 screens with 3 slides from the right.
  const bool forward = controllers.size() >= stack_.size();
  transition(std::move(controllers), animated, forward);
}

void NavigationController::setNavigationBarHidden(bool hidden, bool) {
  // Nothing happens when the bar is already in the requested state. Otherwise the content is laid
  // out again to start at 0 or at the bar's height.
  if (hidden == barHidden_) return;
  barHidden_ = hidden;
  layoutContent();
  markModelChanged();
}

}  // namespace ui
