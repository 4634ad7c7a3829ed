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
    }
  }
  changed();
  if (delegate_) delegate_->scrollViewDidZoom(*this);
}

Point ScrollView::maximumOffset() const {
  return Point{std::max(-inset_.left, contentSize_.width + inset_.right - frame().width()),
               std::max(-inset_.top, contentSize_.height + inset_.bottom - frame().height())};
}

void ScrollView::userDrag(double dx, double dy) {
  if (!scrollEnabled || !userInteractionEnabled()) return;
  if (delegate_) delegate_->scrollViewWillBeginDragging(*this);
  const Point max = maximumOffset();
  Point target{std::clamp(contentOffset().x + dx, -inset_.left, max.x),
               std::clamp(contentOffset().y + dy, -inset_.top, max.y)};
  if (pagingEnabled) {
    const double w = frame().width(), h = frame().height();
    if (w > 0) target.x = std::clamp(std::round(target.x / w) * w, 0.0, std::max(0.0, max.x));
    if (h > 0) target.y = std::clamp(std::round(target.y / h) * h, 0.0, std::max(0.0, max.y));
  }
  setContentOffset(target);
  if (delegate_) delegate_->scrollViewDidEndDragging(*this, true);
  if (delegate_) delegate_->scrollViewDidEndDecelerating(*this);
}

void ScrollView::userZoom(double scale) {
  if (!userInteractionEnabled()) return;
  setZoomScale(scale);
}

int ScrollView::currentPage() const {
  return frame().width() > 0 ? static_cast<int>(std::lround(contentOffset().x / frame().width())) : 0;
}

}  // namespace ui
