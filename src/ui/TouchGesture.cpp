/*
 * Turns the phases of one finger into taps, double taps, long presses and drags for the views of
 * one window. A touch starts with a hit test, and the touched view is kept weakly. Movement past
 * the threshold offers the drag to each view from the touched one up. The release then ends the
 * drag, or becomes a long press or a tap. A tap on a view that wants double taps waits in pending_
 * on a main-loop timer; it is delivered as a single tap when the timer fires, on flushPendingTap,
 * or when a different tap arrives.
 */
#include "ui/TouchGesture.h"

#include <cmath>

#include "platform/Context.h"
#include "ui/View.h"
#include "ui/Window.h"

namespace ui {
namespace {

// Seconds from the platform context's clock; every timing test below compares values taken from
// it.
double now() {
  return platform::ctx().clock->now();
}

double distance(Point a, Point b) {
  return std::hypot(a.x - b.x, a.y - b.y);
}

// The nearest view from `view` up that wants a double tap at the window point.
View* doubleTapTaker(View& view, Point windowPoint) {
  // Climbs from the touched view to the root, so a view without a double-tap handler lets an
  // ancestor take the double tap.
  for (View* v = &view; v; v = v->superview())
    if (v->wantsDoubleTap(v->convertFromWindow(windowPoint))) return v;
  return nullptr;
}

}  // namespace

TouchGesture::~TouchGesture() = default;

void TouchGesture::touch(TouchPhase phase, Point p) {
  switch (phase) {
    case TouchPhase::Began:
      began(p);
      break;
    case TouchPhase::Moved:
      moved(p);
      break;
    case TouchPhase::Ended:
      ended(p);
      break;
    case TouchPhase::Cancelled:
      cancelled();
      break;
  }
}

void TouchGesture::began(Point p) {
  // A new touch while one is still down cancels the old one first, so its drag target gets
  // dragEnded(true).
  if (down_) cancelled();
  // Lays out before the hit test so the frames being tested are current.
  window_.layoutAll();
  View* hit = window_.hitTest(p);
  down_ = true;
  hit_ = hit ? hit->weak_from_this() : std::weak_ptr<View>();
  start_ = last_ = p;
  startTime_ = now();
  moving_ = false;
  dragTarget_.reset();
}

void TouchGesture::moved(Point p) {
  if (!down_) return;
  if (!moving_) {
    // For example, 4 points from the start is under the 6-point threshold, so nothing happens and
    // the touch can still be a tap.
    if (distance(p, start_) < kDragThresholdPoints) return;
    moving_ = true;
    // The first view from the touched one up that takes the drag gets it.
    const Point firstMove{p.x - start_.x, p.y - start_.y};
    auto hit = hit_.lock();
    for (View* v = hit.get(); v; v = v->superview()) {
      if (v->dragBegan(v->convertFromWindow(start_), firstMove)) {
        dragTarget_ = v->weak_from_this();
        // The first dragMoved then carries the whole movement since the touch began, for example 7
        // points, and not only the part past the threshold.
        last_ = start_;
        break;
      }
    }
  }
  if (auto target = dragTarget_.lock())
    target->dragMoved(target->convertFromWindow(p), p.x - last_.x, p.y - last_.y);
  last_ = p;
}

void TouchGesture::ended(Point p) {
  if (!down_) return;
  // The release point is delivered as a last move, so it reaches the drag target or can still
  // start a drag.
  moved(p);
  down_ = false;
  if (auto target = dragTarget_.lock()) {
    dragTarget_.reset();
    target->dragEnded(false);
    return;
  }
  if (moving_) return;  // moved, but nothing took the drag
  auto hit = hit_.lock();
  if (!hit || !hit->window()) return;
  // The duration is measured at release. A touch held 0.5 s or longer without passing the
  // threshold is a long press, and any waiting tap is dropped.
  if (now() - startTime_ >= kLongPressSeconds) {
    cancelPendingTap();
    window_.longPressView(*hit, hit->convertFromWindow(p));
    return;
  }
  tapEnded(*hit, p);
}

void TouchGesture::tapEnded(View& hit, Point p) {
  View* taker = doubleTapTaker(hit, p);
  if (pending_) {
    auto first = pending_->view.lock();
    // The second tap must reach the same view within 0.3 s and 24 points of the first.
    const bool second = first && taker == first.get() && now() - pending_->time <= kDoubleTapSeconds &&
                        distance(pending_->at, p) <= kDoubleTapDistance;
    if (second) {
      cancelPendingTap();
      for (View* v = taker; v; v = v->superview())
        if (v->handleDoubleTap(v->convertFromWindow(p))) return;
      return;
    }
    // Any other tap first delivers the waiting one as a single tap.
    flushPendingTap();
  }
  if (!taker) {
    window_.tapView(hit, hit.convertFromWindow(p));
    return;
  }
  // Wait for a second tap before this one counts as a single tap.
  pending_ = PendingTap{taker->weak_from_this(), p, now(), 0};
  // alive_ is owned by this object, so its weak copy expires when the object is destroyed, and the
  // timer then returns without using `this`.
  std::weak_ptr<bool> alive = alive_;
  pending_->timer = platform::ctx().mainLoop->addTimer(kDoubleTapSeconds, [this, alive] {
    if (alive.expired()) return;  // the window went first
    // The timer has already fired, so its id is cleared and cancelPendingTap does not cancel it
    // again.
    if (pending_) pending_->timer = 0;
    flushPendingTap();
  });
  hit_ = hit.weak_from_this();
}

void TouchGesture::flushPendingTap() {
  if (!pending_) return;
  // Copied because cancelPendingTap resets pending_.
  auto pending = *pending_;
  cancelPendingTap();
  auto view = pending.view.lock();
  if (!view || !view->window()) return;
  window_.layoutAll();
  View* hit = window_.hitTest(pending.at);
  // The tap goes to the view now hit at the stored point only if that view lies inside the waiting
  // view; otherwise it goes to the waiting view itself.
  if (!hit || !(hit == view.get() || hit->isDescendantOf(view.get()))) hit = view.get();
  window_.tapView(*hit, hit->convertFromWindow(pending.at));
}

void TouchGesture::cancelPendingTap() {
  if (!pending_) return;
  if (pending_->timer) platform::ctx().mainLoop->cancelTimer(pending_->timer);
  pending_.reset();
}

void TouchGesture::cancelled() {
  // A waiting tap is left as it is; only the touch and any drag end.
  down_ = false;
  moving_ = false;
  if (auto target = dragTarget_.lock()) {
    dragTarget_.reset();
    target->dragEnded(true);
  }
}

}  // namespace ui
