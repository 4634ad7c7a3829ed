#pragma once

#include "ui/View.h"

namespace ui {

class ScrollView;

class ScrollViewDelegate {
 public:
  virtual ~ScrollViewDelegate() = default;
  virtual void scrollViewDidScroll(ScrollView&) {}
  virtual void scrollViewWillBeginDragging(ScrollView&) {}
  virtual void scrollViewDidEndDragging(ScrollView&, bool willDecelerate) { (void)willDecelerate; }
  // The scroll has come to rest after a user's drag.
  virtual void scrollViewDidEndDecelerating(ScrollView&) {}
  virtual void scrollViewDidEndScrollingAnimation(ScrollView&) {}
  virtual View* viewForZooming(ScrollView&) { return nullptr; }
  virtual void scrollViewDidZoom(ScrollView&) {}
};

// A view whose children live in a content area larger than itself; the
// content offset is the bounds origin.
class ScrollView : public View {
 public:
  // Content outside the visible area is neither shown nor touchable.
  explicit ScrollView(Rect frame = {}) : View(frame) { setClipsToBounds(true); }
  const char* className() const override { return "ScrollView"; }

  Size contentSize() const { return contentSize_; }
  void setContentSize(Size size);
  Point contentOffset() const { return bounds().origin; }
  // Programmatic: not clamped; animated moves end with a scrolling-animation event.
  void setContentOffset(Point offset, bool animated = false);
  const EdgeInsets& contentInset() const { return inset_; }
  void setContentInset(const EdgeInsets& inset);
  bool pagingEnabled = false;
  bool scrollEnabled = true;
  bool bounces = true;
  bool showsHorizontalScrollIndicator = true;
  bool showsVerticalScrollIndicator = true;
  double minimumZoomScale = 1.0;
  double maximumZoomScale = 1.0;
  double zoomScale() const { return zoom_; }
  void setZoomScale(double scale, bool animated = false);

  void setDelegate(ScrollViewDelegate* delegate) { delegate_ = delegate; }
  ScrollViewDelegate* delegate() const { return delegate_; }

  // The largest offset the content allows.
  Point maximumOffset() const;
  // A user's drag that moves the content by (dx, dy) points and lets go: the
  // offset is clamped to the content (and snapped to a page when paging),
  // with the drag, scroll and rest events in the platform's order.
  void userDrag(double dx, double dy);
  // A user's pinch to `scale` (clamped to the zoom limits).
  void userZoom(double scale);
  // Current page (paging horizontally) = offset / width, rounded.
  int currentPage() const;

 protected:
  virtual void contentOffsetChanged() {}

 private:
  Size contentSize_;
  EdgeInsets inset_;
  double zoom_ = 1.0;
  ScrollViewDelegate* delegate_ = nullptr;
};

}  // namespace ui
