/*
 * Runs the phone's single window: the root screen, a stack of modal screens, an overlay layer on
 * top, the status bar, orientation and the routing of input. Modal screens are kept in modals_ as
 * pairs of presenting host and presented controller, and the last entry, else the root, is the
 * screen on top that rotation asks. Presenting, dismissing and changing the root run appearance
 * transitions in a fixed order, starting both sides before ending either. Taps and long presses
 * find the frontmost view by hit testing and then bubble up through superviews. The first
 * responder receives typed text, and changes to it post keyboard notifications.
 */
#include "ui/Window.h"

#include <algorithm>

#include "ui/ActionSheet.h"
#include "ui/Alert.h"
#include "ui/Animation.h"
#include "ui/MapView.h"
#include "ui/NotificationCenter.h"
#include "ui/ScrollView.h"
#include "ui/Thread.h"

namespace ui {
namespace {
// Length of the modal slide up or down.
constexpr double kModalSeconds = 0.4;

// The screen that presents or dismisses a modal one, as the end of the slide
// finds it: it may have been released meanwhile (its screen replaced while
// the modal one slid), and is then left alone. A host not held by a
// shared_ptr cannot be released that way and is used as it is.
class HostAtEnd {
 public:
  // weak_from_this is empty for a host that no shared_ptr owns, so owned_ records that case when
  // the slide begins.
  explicit HostAtEnd(ViewController& host) : raw_(&host), weak_(host.weak_from_this()) {
    owned_ = !weak_.expired();
  }
  template <typename Use>
  void ifAlive(Use use) const {
    if (!owned_) {
      use(*raw_);
    } else if (auto host = weak_.lock()) {
      use(*host);
    }
  }

 private:
  ViewController* raw_;
  std::weak_ptr<ViewController> weak_;
  bool owned_ = false;
};
}  // namespace

// The overlay is added last and lets touches through where it has no subviews, so screens inserted
// below it still get taps. The status bar's flexible width stretches it to 480 in landscape.
Window::Window() : View(Rect(0, 0, kWidth, kHeight)) {
  setBackgroundColor(kBlack);
  statusBar_ = make<View>(Rect(0, 0, kWidth, kStatusBarHeight));
  statusBar_->setBackgroundColor(kBlack);
  statusBar_->setAutoresizingMask(kFlexibleWidth);
  overlay_ = make<View>(Rect(0, 0, kWidth, kHeight));
  overlay_->setTouchesPassThrough(true);
  overlay_->setAutoresizingMask(kFlexibleWidth | kFlexibleHeight);
  addSubview(statusBar_);
  addSubview(overlay_);
}

Window::~Window() = default;

Window& Window::main() {
  return perContext<Window>("ui.window");
}

void Window::didChangeSize() {}

void Window::setDeviceOrientation(InterfaceOrientation orientation, bool animated) {
  UI_ASSERT_THREAD();
  // The device orientation is stored even when the top screen refuses it, so
  // attemptRotationToDeviceOrientation can turn to it later.
  device_ = orientation;
  ViewController* top = topPresentedController();
  if (top && top->shouldAutorotateToInterfaceOrientation(orientation)) rotateTo(orientation, animated);
}

void Window::attemptRotationToDeviceOrientation(bool animated) {
  ViewController* top = topPresentedController();
  if (!top) return;
  // Example: device held LandscapeLeft, interface Portrait. A top screen accepting landscape turns
  // to it. One refusing landscape but accepting portrait changes nothing. One refusing both goes
  // back to portrait.
  if (top->shouldAutorotateToInterfaceOrientation(device_))
    rotateTo(device_, animated);
  else if (!top->shouldAutorotateToInterfaceOrientation(orientation_))
    rotateTo(InterfaceOrientation::Portrait, animated);
}

void Window::rotateTo(InterfaceOrientation orientation, bool animated) {
  // An unchanged orientation sends no rotation callbacks at all.
  if (orientation == orientation_) return;
  ViewController* top = topPresentedController();
  const InterfaceOrientation from = orientation_;
  const double duration = animated ? kRotationSeconds : 0.0;
  // The top screen is told before orientation_ changes and before the window resizes.
  if (top) top->willRotateToInterfaceOrientation(orientation, duration);
  orientation_ = orientation;
  const bool wide = isLandscape(orientation);
  // Landscape swaps the sides: 480 x 320.
  const Size size = wide ? Size{kHeight, kWidth} : Size{kWidth, kHeight};
  // The window's resize leaves the screens alone: the one on top is given
  // its new frame below, the ones it covers keep their layout (they cannot
  // be seen, and turn back before they show).
  std::vector<std::pair<std::shared_ptr<View>, unsigned>> covered;
  // Autoresizing is switched off on the root and every modal screen while the window resizes and
  // is restored afterwards, so setFrame moves none of them. The top screen is among them and gets
  // its frame explicitly in layout.
  auto keep = [&](ViewController* controller) {
    if (!controller || !controller->isViewLoaded()) return;
    auto v = controller->view();
    covered.emplace_back(v, v->autoresizingMask());
    v->setAutoresizingMask(kResizeNone);
  };
  keep(root_.get());
  for (auto& presented : modals_)
    keep(presented.controller.get());
  setFrame(Rect(0, 0, size.width, size.height));
  for (auto& [v, mask] : covered)
    v->setAutoresizingMask(mask);
  if (!top) return;
  // The shared pointer keeps the top screen alive until the animation's completion runs.
  auto keepTop = top->shared_from_this();
  auto layout = [this, keepTop, orientation, duration] {
    keepTop->view()->setFrame(keepTop->wantsFullScreenLayout ? screenBounds() : applicationFrame());
    keepTop->willAnimateRotationToInterfaceOrientation(orientation, duration);
  };
  if (!animated) {
    layout();
    top->didRotateFromInterfaceOrientation(from);
    return;
  }
  // didRotate runs in the completion with the orientation turned away from.
  Animator::current().animate(duration, layout,
                              [keepTop, from](bool) { keepTop->didRotateFromInterfaceOrientation(from); });
}

// Order: the old root starts disappearing, views are swapped, the new root starts appearing, then
// the old ends before the new. The new view gets the fixed portrait frame (0, 20, 320, 460) below
// the overlay.
void Window::setRootViewController(std::shared_ptr<ViewController> controller) {
  UI_ASSERT_THREAD();
  if (root_ == controller) return;
  // old keeps the previous controller alive until its transition ends.
  auto old = root_;
  if (old) old->beginAppearanceTransition(false, false);
  if (old && old->isViewLoaded()) old->view()->removeFromSuperview();
  root_ = std::move(controller);
  if (root_) {
    auto v = root_->view();
    v->setFrame(applicationFrameFor());
    insertSubviewBelow(v, overlay_.get());
    root_->beginAppearanceTransition(true, false);
  }
  if (old) old->endAppearanceTransition();
  if (root_) root_->endAppearanceTransition();
}

ViewController* Window::topPresentedController() const {
  if (!modals_.empty()) return modals_.back().controller.get();
  return root_.get();
}

void Window::presentModal(ViewController& host, std::shared_ptr<ViewController> controller, bool animated) {
  UI_ASSERT_THREAD();
  // The new screen is turned to portrait first, without animation, when it refuses the current
  // orientation, so target is computed for an orientation it accepts.
  if (!controller->shouldAutorotateToInterfaceOrientation(orientation_))
    rotateTo(InterfaceOrientation::Portrait, false);
  modals_.push_back(Presented{&host, controller});
  // Appearance calls run only when the host is visible; a screen presented from a hidden one gets
  // none.
  const bool visible = host.isVisible();
  if (visible) host.beginAppearanceTransition(false, animated);
  auto v = controller->view();
  const Rect target = controller->wantsFullScreenLayout ? screenBounds() : applicationFrame();
  insertSubviewBelow(v, overlay_.get());
  if (visible) controller->beginAppearanceTransition(true, animated);
  // The completion holds the presented controller. The host is reached through HostAtEnd, since it
  // may be gone by then.
  auto finish = [this, host = HostAtEnd(host), controller, visible](bool) {
    if (visible) {
      host.ifAlive([](ViewController& h) { h.endAppearanceTransition(); });
      controller->endAppearanceTransition();
    }
    // A screen that turns with the device takes the way it is held.
    if (topPresentedController() == controller.get()) attemptRotationToDeviceOrientation(false);
  };
  if (!animated) {
    v->setFrame(target);
    finish(true);
    return;
  }
  // Starts just below the bottom edge (y 480 in portrait) and slides up to target, y 20 or 0.
  v->setFrame(Rect(target.x(), frame().height(), target.width(), target.height()));
  Animator::current().animate(
      kModalSeconds, [&] { v->setFrame(target); }, finish);
}

void Window::dismissModal(ViewController& host, bool animated) {
  UI_ASSERT_THREAD();
  // Only the entry this host presents is found; a host presenting nothing is left alone.
  auto it = std::find_if(modals_.begin(), modals_.end(), [&](const Presented& p) { return p.host == &host; });
  if (it == modals_.end()) return;
  auto controller = it->controller;
  // Screens the dismissed one presents go first, without animation.
  if (controller->modalViewController()) dismissModal(*controller, false);
  it = std::find_if(modals_.begin(), modals_.end(), [&](const Presented& p) { return p.host == &host; });
  modals_.erase(it);
  // Both links are cut before the transitions, so modalViewController() is null from here on.
  host.modal_.reset();
  controller->presenting_ = nullptr;
  const bool visible = controller->isVisible();
  if (visible) {
    controller->beginAppearanceTransition(false, animated);
    host.beginAppearanceTransition(true, animated);
  }
  auto v = controller->view();
  // The view is removed only in the completion, after it has slid off screen.
  auto finish = [this, host = HostAtEnd(host), controller, v, visible](bool) {
    v->removeFromSuperview();
    if (visible) {
      controller->endAppearanceTransition();
      host.ifAlive([](ViewController& h) { h.endAppearanceTransition(); });
    }
    // The screen shown again may not turn: back to portrait then.
    attemptRotationToDeviceOrientation(false);
  };
  if (!animated) {
    finish(true);
    return;
  }
  // Slides down until the view's top sits at the window's bottom edge.
  Animator::current().animate(
      kModalSeconds,
      [&] { v->setFrame(Rect(v->frame().x(), frame().height(), v->frame().width(), v->frame().height())); },
      finish);
}

void Window::didAddSubview(View& subview) {
  // Alerts, sheets and wait views stay above whatever else the window gets.
  if (overlay_ && &subview != overlay_.get()) bringSubviewToFront(overlay_.get());
}

void Window::addAlert(std::shared_ptr<Alert> alert) {
  alerts_.push_back(alert);
  overlay_->addSubview(alert->view());
}

void Window::removeAlert(const Alert* alert) {
  auto it = std::find_if(alerts_.begin(), alerts_.end(), [&](auto& a) { return a.get() == alert; });
  if (it == alerts_.end()) return;
  // The copy keeps the alert alive while its view is removed after the vector lets it go.
  auto keep = *it;
  alerts_.erase(it);
  keep->view()->removeFromSuperview();
}

void Window::addActionSheet(std::shared_ptr<ActionSheet> sheet) {
  sheets_.push_back(sheet);
  overlay_->addSubview(sheet->view());
}

void Window::removeActionSheet(const ActionSheet* sheet) {
  auto it = std::find_if(sheets_.begin(), sheets_.end(), [&](auto& s) { return s.get() == sheet; });
  if (it == sheets_.end()) return;
  auto keep = *it;
  sheets_.erase(it);
  keep->view()->removeFromSuperview();
}

bool Window::makeFirstResponder(View* view, TextInput* input) {
  UI_ASSERT_THREAD();
  // A first responder whose view has been destroyed counts as none, so firstResponder_ is never
  // dereferenced stale.
  View* current = firstResponderRef_.lock() ? firstResponder_ : nullptr;
  if (current == view) return true;
  auto& center = NotificationCenter::defaultCenter();
  const std::map<std::string, std::any> info{{kKeyboardFrameKey, keyboardFrame()}};
  TextInput* oldInput = current ? input_ : nullptr;
  firstResponder_ = view;
  input_ = input;
  firstResponderRef_ = view ? view->weak_from_this() : std::weak_ptr<View>();
  if (oldInput) oldInput->didResignFirstResponder();
  // Show or hide notifications are posted only when moving between none and some. Switching from
  // one field to another posts none and keeps the keyboard up.
  if (!current && view) center.post(kKeyboardWillShowNotification, nullptr, info);
  if (current && !view) center.post(kKeyboardWillHideNotification, nullptr, info);
  if (input) input->didBecomeFirstResponder();
  if (!current && view) center.post(kKeyboardDidShowNotification, nullptr, info);
  if (current && !view) center.post(kKeyboardDidHideNotification, nullptr, info);
  markModelChanged();
  // Always succeeds.
  return true;
}

View* Window::hitTest(View& view, Point local) {
  // Views that are hidden, alpha 0.01 or below, or not interactive hide their whole subtree from
  // hit testing.
  if (view.hidden() || view.alpha() <= 0.01 || !view.userInteractionEnabled()) return nullptr;
  // The rectangle uses the bounds origin because local is in bounds coordinates.
  const Rect own(view.bounds().origin, view.frame().size);
  const bool inside = own.contains(local);
  // A view that does not clip still searches children lying outside its own rectangle.
  if (!inside && view.clipsToBounds()) return nullptr;
  const auto& children = view.subviews();
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    View& child = **it;
    // Children are tried frontmost first. Example: child frame x 50, bounds x 0, local x 60 gives
    // child x 10.
    const Point p{local.x - child.frame().x() + child.bounds().x(),
                  local.y - child.frame().y() + child.bounds().y()};
    if (View* hit = hitTest(child, p)) return hit;
  }
  // Pass-through views are never the hit themselves, only their children.
  return inside && !view.touchesPassThrough() ? &view : nullptr;
}

View* Window::hitTest(Point p) {
  return hitTest(*this, p);
}

bool Window::tapView(View& view, Point local) {
  // Held so the view survives a handler that removes it from the tree.
  auto keep = view.shared_from_this();
  for (View* v = &view; v; v = v->superview()) {
    if (v->handleTap(local)) return true;
    if (!v->superview()) break;
    // Converts from v's bounds to its superview's coordinates, the reverse of hitTest's step. At
    // the topmost view the loop stops without converting.
    local = Point{local.x - v->bounds().x() + v->frame().x(), local.y - v->bounds().y() + v->frame().y()};
  }
  return false;
}

bool Window::longPressView(View& view, Point local) {
  auto keep = view.shared_from_this();
  for (View* v = &view; v; v = v->superview()) {
    if (v->handleLongPress(local)) return true;
    if (!v->superview()) break;
    local = Point{local.x - v->bounds().x() + v->frame().x(), local.y - v->bounds().y() + v->frame().y()};
  }
  return false;
}

bool Window::tapAt(Point p) {
  // Layout runs first so hit testing sees current frames and loaded rows.
  layoutAll();
  View* hit = hitTest(p);
  if (!hit) return false;
  return tapView(*hit, hit->convertFromWindow(p));
}

bool Window::longPressAt(Point p) {
  layoutAll();
  View* hit = hitTest(p);
  if (!hit) return false;
  return longPressView(*hit, hit->convertFromWindow(p));
}

void Window::touch(TouchPhase phase, Point p) {
  gesture_.touch(phase, p);
}

bool Window::pinchAt(Point p, double scale) {
  layoutAll();
  for (View* v = hitTest(p); v; v = v->superview())
    if (v->handlePinch(v->convertFromWindow(p), scale)) return true;
  return false;
}

bool Window::scrollAt(Point p, double dx, double dy) {
  layoutAll();
  for (View* v = hitTest(p); v; v = v->superview()) {
    // A scroll view with scrolling disabled is passed over, and the search goes on to its
    // ancestors.
    if (auto* scroll = dynamic_cast<ScrollView*>(v); scroll && scroll->scrollEnabled) {
      scroll->userDrag(dx, dy);
      return true;
    }
    if (auto* map = dynamic_cast<MapView*>(v)) {
      // A map pans opposite to the wheel delta.
      map->userPan(-dx, -dy);
      return true;
    }
  }
  return false;
}

void Window::typeText(const std::string& text) {
  // Typing is dropped once the first responder's view has been destroyed.
  if (input_ && firstResponderRef_.lock()) input_->insertText(text);
}

void Window::deleteBackward() {
  if (input_ && firstResponderRef_.lock()) input_->deleteBackward();
}

void Window::pressReturn() {
  if (input_ && firstResponderRef_.lock()) input_->returnKey();
}

}  // namespace ui
