#include "ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "ui/Animation.h"

namespace ui {

void ScrollView::setContentSize(Size size) {
  contentSize_ = size;
  changed();
}

void ScrollView::setContentOffset(Point offset, bool animated) {
  const bool moved = !(offset == contentOffset());
  setBoundsOrigin(offset);
  if (moved) {
    contentOffsetChanged();
    if (delegate_) delegate_->scrollViewDidScroll(*this);
  }
  if (animated) {
    auto self = std::static_pointer_cast<ScrollView>(shared_from_this());
    std::weak_ptr<ScrollView> weak = self;
    Animator::current().animate(0.3, nullptr, [weak](bool) {
      if (auto s = weak.lock(); s && s->delegate_) s->delegate_->scrollViewDidEndScrollingAnimation(*s);
    });
  }
}

void ScrollView::setContentInset(const EdgeInsets& inset) {
  inset_ = inset;
  changed();
}

void ScrollView::setZoomScale(double scale, bool) {
  scale = std::clamp(scale, minimumZoomScale, maximumZoomScale);
  if (scale == zoom_) return;
  const double old = zoom_;
  zoom_ = scale;
  if (delegate_) {
    if (View* zoomed = delegate_->viewForZooming(*this)) {
      Rect f = zoomed->frame();
      // The zoomed view's size at scale 1, times the new scale.
      zoomed->setFrame(Rect(f.x(), f.y(), f.width() / old * scale, f.height() / old * scale));
      contentSize_ = zoomed->frame().size;
    }
  }
  // Zooming out never leaves the view scrolled past its smaller content.
  const Point max = maximumOffset();
  const Point kept{std::clamp(contentOffset().x, -inset_.left, std::max(-inset_.left, max.x)),
                   std::clamp(contentOffset().y, -inset_.top, std::max(-inset_.top, max.y))};
  if (!(kept == contentOffset())) setContentOffset(kept);
  changed();
  if (delegate_) delegate_->scrollViewDidZoom(*this);
}

Point ScrollView::maximumOffset() const {
  return Point{std::max(-inset_.left, contentSize_.width + inset_.right - frame().width()),
               std::max(-inset_.top, contentSize_.height + inset_.bottom - frame().height())};
}

bool ScrollView::canScrollHorizontally() const {
  return alwaysBounceHorizontal || contentSize_.width + inset_.left + inset_.right > frame().width();
}

bool ScrollView::canScrollVertically() const {
  return alwaysBounceVertical || contentSize_.height + inset_.top + inset_.bottom > frame().height();
}

void ScrollView::beginDragging() {
  dragging_ = true;
  dragStart_ = contentOffset();
  if (delegate_) delegate_->scrollViewWillBeginDragging(*this);
}

void ScrollView::dragContentBy(double dx, double dy) {
  if (!dragging_) return;
  const Point max = maximumOffset();
  // Past an edge the content follows the finger only when the view bounces.
  auto follow = [this](double value, double delta, double low, double high, bool movable) {
    if (!movable) return value;
    const double moved = value + delta;
    return bounces ? moved : std::clamp(moved, low, std::max(low, high));
  };
  const Point now = contentOffset();
  const Point target{follow(now.x, dx, -inset_.left, max.x, canScrollHorizontally()),
                     follow(now.y, dy, -inset_.top, max.y, canScrollVertically())};
  setContentOffset(target);
}

void ScrollView::endDragging() {
  if (!dragging_) return;
  dragging_ = false;
  // The delegate sees the offset as the finger left it (a pull past the top
  // is still there) and may change the insets before the content settles.
  if (delegate_) delegate_->scrollViewDidEndDragging(*this, true);
  const Point max = maximumOffset();
  const Point now = contentOffset();
  Point target{std::clamp(now.x, -inset_.left, std::max(-inset_.left, max.x)),
               std::clamp(now.y, -inset_.top, std::max(-inset_.top, max.y))};
  if (pagingEnabled) {
    // The nearest page, but a drag of more than a sixth of a page always
    // turns it, and never by more than one page.
    auto page = [](double offset, double start, double size, double maxOffset) {
      if (size <= 0) return offset;
      const double startPage = std::round(start / size);
      double p = std::round(offset / size);
      if (p == startPage && std::abs(offset - start) > size / 6) p += offset > start ? 1 : -1;
      p = std::clamp(p, startPage - 1, startPage + 1);
      return std::clamp(p * size, 0.0, std::max(0.0, maxOffset));
    };
    if (canScrollHorizontally()) target.x = page(now.x, dragStart_.x, frame().width(), max.x);
    if (canScrollVertically()) target.y = page(now.y, dragStart_.y, frame().height(), max.y);
  }
  setContentOffset(target);
  if (delegate_) delegate_->scrollViewDidEndDecelerating(*this);
}

void ScrollView::userDrag(double dx, double dy) {
  if (!scrollEnabled || !userInteractionEnabled()) return;
  beginDragging();
  dragContentBy(dx, dy);
  endDragging();
}

bool ScrollView::dragBegan(Point, Point firstMove) {
  if (!scrollEnabled || !userInteractionEnabled()) return false;
  // A drag mostly across goes to a view that scrolls across, one mostly
  // along to one that scrolls along: a pager of lists gets the sideways one.
  const bool across = std::abs(firstMove.x) > std::abs(firstMove.y);
  if (across ? !canScrollHorizontally() : !canScrollVertically()) return false;
  beginDragging();
  return true;
}

void ScrollView::dragMoved(Point, double fingerDx, double fingerDy) {
  dragContentBy(-fingerDx, -fingerDy);
}

void ScrollView::dragEnded(bool) {
  endDragging();
}

bool ScrollView::handlePinch(Point, double scale) {
  if (maximumZoomScale <= minimumZoomScale || scale <= 0) return false;
  userZoom(zoom_ * scale);
  return true;
}

void ScrollView::zoomToRect(Rect rect, bool animated) {
  if (rect.width() <= 0 || rect.height() <= 0) return;
  setZoomScale(std::min(frame().width() / rect.width(), frame().height() / rect.height()), animated);
  const Point max = maximumOffset();
  setContentOffset(Point{std::clamp(rect.x() * zoom_, -inset_.left, std::max(-inset_.left, max.x)),
                         std::clamp(rect.y() * zoom_, -inset_.top, std::max(-inset_.top, max.y))},
                   animated);
}

void ScrollView::userZoom(double scale) {
  if (!userInteractionEnabled()) return;
  setZoomScale(scale);
}

int ScrollView::currentPage() const {
  return frame().width() > 0 ? static_cast<int>(std::lround(contentOffset().x / frame().width())) : 0;
}

}  // namespace ui
