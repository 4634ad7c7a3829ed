/*
 * Holds a screen's view, created when first used, and its place among parent, modal and presenting
 * controllers. It also tracks appearance state, and children follow their parent's appearance
 * changes. presentModal and dismissModal are sent to the window on behalf of the outermost
 * controller. Hooks added for the next disappearance run once, after viewDidDisappear.
 */
#include "ui/ViewController.h"

#include "ui/NavigationController.h"
#include "ui/TabBarController.h"
#include "ui/Thread.h"
#include "ui/Window.h"

namespace ui {

ViewController::ViewController() {
  UI_ASSERT_THREAD();
}

ViewController::~ViewController() = default;

std::shared_ptr<View> ViewController::view() {
  if (!view_) {
    // A subclass's loadView may leave view_ unset, so a plain view of the application frame is
    // used instead. viewDidLoad runs only once a view exists.
    loadView();
    if (!view_) view_ = make<View>(Window::applicationFrameFor());
    viewDidLoad();
  }
  return view_;
}

void ViewController::loadView() {
  auto v = make<View>(Window::applicationFrameFor());
  v->setBackgroundColor(kWhite);
  // The view follows the size of its container in both directions.
  v->setAutoresizingMask(kFlexibleWidth | kFlexibleHeight);
  view_ = v;
}

InterfaceOrientation ViewController::interfaceOrientation() const {
  return Window::main().interfaceOrientation();
}

void ViewController::setTitle(const std::string& title) {
  title_ = title;
  navigationItem_.setTitle(title);
}

NavigationController* ViewController::navigationController() const {
  for (ViewController* p = parent_; p; p = p->parent_)
    if (auto* nav = dynamic_cast<NavigationController*>(p)) return nav;
  return nullptr;
}

TabBarController* ViewController::tabBarController() const {
  for (ViewController* p = parent_; p; p = p->parent_)
    if (auto* tab = dynamic_cast<TabBarController*>(p)) return tab;
  return nullptr;
}

ViewController* ViewController::rootAncestor() {
  ViewController* c = this;
  while (c->parent_)
    c = c->parent_;
  return c;
}

void ViewController::presentModalViewController(std::shared_ptr<ViewController> controller, bool animated) {
  UI_ASSERT_THREAD();
  if (!controller) return;
  // The presenter is the outermost container; a screen already presenting
  // hands the request to the screen it presents.
  ViewController* host = rootAncestor();
  while (host->modal_)
    host = host->modal_.get();
  host->modal_ = controller;
  controller->presenting_ = host;
  Window::main().presentModal(*host, controller, animated);
}

void ViewController::dismissModalViewController(bool animated) {
  UI_ASSERT_THREAD();
  ViewController* host = rootAncestor();
  // A host with no modal is the presented screen's own root, so the request goes to whoever
  // presented it.
  if (!host->modal_) {
    // Called by the presented screen itself (or one of its children).
    host = host->presenting_;
    if (!host) return;
  }
  // Anything the presented screen presents goes with it.
  Window::main().dismissModal(*host, animated);
}

void ViewController::beginAppearanceTransition(bool appearing, bool animated) {
  // Repeated calls in the same direction are ignored, so children are never told twice.
  if (appearing && (appearance_ == Appearance::Appeared || appearance_ == Appearance::Appearing)) return;
  if (!appearing && (appearance_ == Appearance::Disappeared || appearance_ == Appearance::Disappearing))
    return;
  // Makes sure the view is loaded before the will-appear and will-disappear callbacks.
  view();
  transitionAnimated_ = animated;
  appearance_ = appearing ? Appearance::Appearing : Appearance::Disappearing;
  if (appearing)
    viewWillAppear(animated);
  else
    viewWillDisappear(animated);
  for (auto* child : appearanceChildren())
    child->beginAppearanceTransition(appearing, animated);
}

void ViewController::endAppearanceTransition() {
  const bool animated = transitionAnimated_;
  if (appearance_ == Appearance::Appearing) {
    appearance_ = Appearance::Appeared;
    viewDidAppear(animated);
    // The parent finishes before its children, as it began before them.
    for (auto* child : appearanceChildren())
      child->endAppearanceTransition();
  } else if (appearance_ == Appearance::Disappearing) {
    appearance_ = Appearance::Disappeared;
    viewDidDisappear(animated);
    for (auto* child : appearanceChildren())
      child->endAppearanceTransition();
    // Hooks are moved out before they run, so a hook that registers a new one schedules it for the
    // next disappearance.
    auto hooks = std::move(disappearHooks_);
    disappearHooks_.clear();
    for (auto& hook : hooks)
      hook();
  }
}

std::vector<ViewController*> ViewController::visibleChildren() const {
  std::vector<ViewController*> shown;
  // Skips null children and those that are not visible.
  for (auto* child : appearanceChildren())
    if (child && child->isVisible()) shown.push_back(child);
  return shown;
}

}  // namespace ui
