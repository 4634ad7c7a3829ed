/*
 * Implements the retained view tree: frames and style properties, parent and child links,
 * coordinate conversion, layout passes and the default gesture handlers. Each setter that changes
 * visible state calls changed(), which checks the UI thread and bumps one global revision counter.
 * Readers can compare modelRevision() values to see whether anything changed. Frame, alpha,
 * rotation and scale changes are first reported to the current Animator with their old and new
 * values. A change of frame size resizes the children by their autoresizing masks.
 */
#include "ui/View.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <iterator>

#include "ui/Animation.h"
#include "ui/Thread.h"
#include "ui/Window.h"

namespace ui {
namespace {

// One process-wide counter shared by all views; it only grows.
std::atomic<std::uint64_t> revision{1};
std::atomic<std::uint64_t> nextViewId{1};

}  // namespace

std::uint64_t modelRevision() {
  return revision.load();
}
void markModelChanged() {
  revision.fetch_add(1);
}

View::View() : id_(nextViewId++) {
  UI_ASSERT_THREAD();
}

View::View(Rect frame) : View() {
  frame_ = frame;
}

View::~View() {
  // Children may outlive this view through other owners, so their back pointers are cleared rather
  // than left pointing at a freed view.
  for (auto& child : subviews_)
    child->superview_ = nullptr;
}

void View::changed() {
  UI_ASSERT_THREAD();
  markModelChanged();
}

void View::setFrame(const Rect& frame) {
  if (frame == frame_) return;
  // Reported with the old frame before it is replaced, so the Animator sees both ends.
  Animator::current().recordFrame(*this, frame_, frame);
  const Size old = frame_.size;
  frame_ = frame;
  // Children are resized and layout is requested only when the size changes. A move alone, as from
  // setCenter, leaves the children alone.
  if (!(old == frame.size)) {
    resizeChildren(old);
    needsLayout_ = true;
    didChangeSize();
  }
  changed();
}

void View::setBoundsOrigin(Point origin) {
  if (origin == boundsOrigin_) return;
  boundsOrigin_ = origin;
  changed();
}

void View::setCenter(Point c) {
  setFrame(Rect(c.x - frame_.width() / 2, c.y - frame_.height() / 2, frame_.width(), frame_.height()));
}

void View::setHidden(bool hidden) {
  if (hidden == hidden_) return;
  hidden_ = hidden;
  changed();
}

void View::setAlpha(double alpha) {
  // For example, 1.5 becomes 1.0; if the alpha is already 1.0 nothing is recorded.
  alpha = std::clamp(alpha, 0.0, 1.0);
  if (alpha == alpha_) return;
  Animator::current().recordValue(*this, AnimatedProperty::Alpha, alpha_, alpha);
  alpha_ = alpha;
  changed();
}

void View::setTag(int tag) {
  tag_ = tag;
  changed();
}

void View::setBackgroundColor(const Color& color) {
  backgroundColor_ = color;
  changed();
}

void View::setBackgroundImage(const Image& image) {
  backgroundImage_ = image;
  changed();
}

void View::setUserInteractionEnabled(bool enabled) {
  userInteraction_ = enabled;
  changed();
}

void View::setClipsToBounds(bool clips) {
  clips_ = clips;
  changed();
}

void View::setCornerRadius(double radius) {
  cornerRadius_ = radius;
  changed();
}

void View::setBorder(double width, const Color& color) {
  borderWidth_ = width;
  borderColor_ = color;
  changed();
}

void View::setRotation(double radians) {
  if (radians == rotation_) return;
  Animator::current().recordValue(*this, AnimatedProperty::Rotation, rotation_, radians);
  rotation_ = radians;
  changed();
}

void View::setScale(double scale) {
  if (scale == scale_) return;
  Animator::current().recordValue(*this, AnimatedProperty::Scale, scale_, scale);
  scale_ = scale;
  changed();
}

void View::setAccessibilityLabel(std::string label) {
  accessibilityLabel_ = std::move(label);
  changed();
}

void View::addSubview(std::shared_ptr<View> view) {
  insertSubview(std::move(view), subviews_.size());
}

void View::insertSubview(std::shared_ptr<View> view, std::size_t index) {
  if (!view || view.get() == this) return;
  auto keep = view;  // the view may currently be owned only by its old superview
  if (view->superview_) view->removeFromSuperview();
  // An index past the end appends the view, which puts it front-most.
  index = std::min(index, subviews_.size());
  subviews_.insert(subviews_.begin() + static_cast<std::ptrdiff_t>(index), keep);
  keep->superview_ = this;
  changed();
  // Only a subtree that has joined a window gets didMoveToWindow.
  if (window()) keep->notifyMovedToWindow();
  didAddSubview(*keep);
}

void View::insertSubviewBelow(std::shared_ptr<View> view, const View* sibling) {
  auto it = std::find_if(subviews_.begin(), subviews_.end(), [&](auto& v) { return v.get() == sibling; });
  // When the sibling is not found, the iterator is at the end, so the view is appended.
  insertSubview(std::move(view), static_cast<std::size_t>(it - subviews_.begin()));
}

void View::removeFromSuperview() {
  if (!superview_) return;
  // Holds the view alive while the vector entry that may own it is erased.
  auto self = shared_from_this();
  auto& siblings = superview_->subviews_;
  // A view is once among its siblings. The search starts at the front-most
  // one, so removing many views front-most first stays cheap (a map drops
  // thousands of markers at once).
  auto at = std::find(siblings.rbegin(), siblings.rend(), self);
  // std::next(at).base() gives the forward iterator to the same element as the reverse iterator.
  if (at != siblings.rend()) siblings.erase(std::next(at).base());
  superview_ = nullptr;
  changed();
  notifyMovedToWindow();
}

void View::bringSubviewToFront(const View* view) {
  auto it = std::find_if(subviews_.begin(), subviews_.end(), [&](auto& v) { return v.get() == view; });
  if (it == subviews_.end()) return;
  auto keep = *it;
  subviews_.erase(it);
  subviews_.push_back(keep);
  changed();
}

void View::sendSubviewToBack(const View* view) {
  auto it = std::find_if(subviews_.begin(), subviews_.end(), [&](auto& v) { return v.get() == view; });
  if (it == subviews_.end()) return;
  auto keep = *it;
  subviews_.erase(it);
  subviews_.insert(subviews_.begin(), keep);
  changed();
}

void View::removeAllSubviews() {
  // Iterates over a copy, since each removal shrinks subviews_.
  auto children = subviews_;
  for (auto& child : children)
    child->removeFromSuperview();
}

View* View::viewWithTag(int tag) {
  if (tag_ == tag) return this;
  for (auto& child : subviews_)
    if (auto* found = child->viewWithTag(tag)) return found;
  return nullptr;
}

bool View::isDescendantOf(const View* ancestor) const {
  for (const View* v = this; v; v = v->superview_)
    if (v == ancestor) return true;
  return false;
}

Window* View::window() const {
  const View* v = this;
  while (v->superview_)
    v = v->superview_;
  // The view is in a window only if its root is a Window; otherwise the result is null.
  return dynamic_cast<Window*>(const_cast<View*>(v));
}

bool View::isVisibleInTree() const {
  for (const View* v = this; v; v = v->superview_)
    if (v->hidden_ || v->alpha_ <= 0.01) return false;
  return window() != nullptr;
}

Point View::convertToWindow(Point p) const {
  // Adds each frame origin and subtracts each bounds origin. Rotation and scale are not applied.
  // Example: a child at (10, 20) of the window maps local (5, 5) to (15, 25).
  for (const View* v = this; v; v = v->superview_) {
    p.x -= v->boundsOrigin_.x;
    p.y -= v->boundsOrigin_.y;
    // The root's frame origin is never added.
    if (!v->superview_) break;  // the window's own frame is the screen
    p.x += v->frame_.x();
    p.y += v->frame_.y();
  }
  return p;
}

Rect View::frameInWindow() const {
  if (!superview_) return frame_;
  Point o = superview_->convertToWindow(frame_.origin);
  return Rect(o, frame_.size);
}

Point View::convertFromWindow(Point p) const {
  // Valid because the conversion is a pure translation: the window point minus the window position
  // of this view's origin.
  Point zero = convertToWindow(Point{0, 0});
  return Point{p.x - zero.x, p.y - zero.y};
}

void View::setNeedsLayout() {
  needsLayout_ = true;
  markModelChanged();
}

void View::layoutIfNeeded() {
  if (needsLayout_) {
    needsLayout_ = false;
    // The parent lays out before its children, so they see the frames it set.
    layoutSubviews();
  }
  // Iterates over a copy so layoutSubviews can change the tree during the pass.
  auto children = subviews_;
  for (auto& child : children)
    child->layoutIfNeeded();
}

void View::setTapHandler(std::function<void()> fn) {
  onTap_ = std::move(fn);
}
void View::setLongPressHandler(std::function<void()> fn) {
  onLongPress_ = std::move(fn);
}
void View::setLongPressAtHandler(std::function<void(Point)> fn) {
  onLongPressAt_ = std::move(fn);
}
void View::setDoubleTapHandler(std::function<void(Point)> fn) {
  onDoubleTap_ = std::move(fn);
}

bool View::handleTap(Point) {
  if (!onTap_) return false;
  auto fn = onTap_;  // the handler may replace itself
  fn();
  return true;
}

bool View::handleLongPress(Point local) {
  // The handler that takes the point wins when both handlers are set.
  if (onLongPressAt_) {
    auto fn = onLongPressAt_;
    fn(local);
    return true;
  }
  if (!onLongPress_) return false;
  auto fn = onLongPress_;
  fn();
  return true;
}

std::vector<Image> View::displayedImages() const {
  if (backgroundImage_.empty()) return {};
  return {backgroundImage_};
}

bool View::handleDoubleTap(Point local) {
  if (!onDoubleTap_) return false;
  auto fn = onDoubleTap_;
  fn(local);
  return true;
}

bool View::wantsDoubleTap(Point) const {
  return static_cast<bool>(onDoubleTap_);
}

bool View::handlePinch(Point, double) {
  return false;
}

bool View::dragBegan(Point, Point) {
  return false;
}

void View::dragMoved(Point, double, double) {}

void View::dragEnded(bool) {}

void View::notifyMovedToWindow() {
  didMoveToWindow();
  auto children = subviews_;
  for (auto& child : children)
    child->notifyMovedToWindow();
}

void View::resizeChildren(Size old) {
  const double dw = frame_.width() - old.width;
  const double dh = frame_.height() - old.height;
  for (auto& child : subviews_) {
    const unsigned m = child->autoresizing_;
    if (m == kResizeNone) continue;
    Rect f = child->frame_;
    // The size change is split evenly among the flexible parts. For example, 30 points wider with
    // a flexible left margin and width moves x by 15 and widens the view by 15. With no flexible
    // part, nothing changes.
    auto share = [](double delta, bool a, bool b, bool c) {
      const int n = int(a) + int(b) + int(c);
      return n == 0 ? 0.0 : delta / n;
    };
    const double sx = share(dw, m & kFlexibleLeftMargin, m & kFlexibleWidth, m & kFlexibleRightMargin);
    if (m & kFlexibleLeftMargin) f.origin.x += sx;
    if (m & kFlexibleWidth) f.size.width += sx;
    const double sy = share(dh, m & kFlexibleTopMargin, m & kFlexibleHeight, m & kFlexibleBottomMargin);
    if (m & kFlexibleTopMargin) f.origin.y += sy;
    if (m & kFlexibleHeight) f.size.height += sy;
    // Going through setFrame lets the change animate and lets the child resize its own children in
    // turn.
    child->setFrame(f);
  }
}

}  // namespace ui
