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
  // Bounce (and so pull) along an axis even when the content fits the view.
  bool alwaysBounceVertical = false;
  bool alwaysBounceHorizontal = false;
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
  // A user's drag in three steps: the content follows the finger (moving by
  // (dx, dy) points, against the finger), past its edges when the view
  // bounces; letting go tells the delegate while the content may still be
  // pulled past an edge (pull to refresh reads the offset then), and then
  // settles it inside the content, on a page when paging.
  void beginDragging();
  void dragContentBy(double dx, double dy);
  void endDragging();
  bool isDragging() const { return dragging_; }
  // The three steps at once.
  void userDrag(double dx, double dy);
  // A user's pinch to `scale` (clamped to the zoom limits).
  void userZoom(double scale);
  // Zooms so that `rect` (in the zoomed view's unscaled coordinates) fills
  // the view, and scrolls it into view.
  void zoomToRect(Rect rect, bool animated = false);

  // Finger input from the window.
  bool dragBegan(Point local, Point firstMove) override;
  void dragMoved(Point local, double fingerDx, double fingerDy) override;
  void dragEnded(bool cancelled) override;
  bool handlePinch(Point local, double scale) override;
  // Current page (paging horizontally) = offset / width, rounded.
  int currentPage() const;
  // Whether a drag moves the content that way (it is larger than the view,
  // or the view always bounces that way).
  bool canScrollHorizontally() const;
  bool canScrollVertically() const;

 protected:
  virtual void contentOffsetChanged() {}

 private:
  Size contentSize_;
  EdgeInsets inset_;
  double zoom_ = 1.0;
  ScrollViewDelegate* delegate_ = nullptr;
  bool dragging_ = false;
  Point dragStart_;
};

}  // namespace ui
