#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/Geometry.h"
#include "ui/Style.h"

namespace ui {

class Window;

// Autoresizing: how a view follows a change of its superview's size.
enum Autoresizing : unsigned {
  kResizeNone = 0,
  kFlexibleLeftMargin = 1,
  kFlexibleWidth = 2,
  kFlexibleRightMargin = 4,
  kFlexibleTopMargin = 8,
  kFlexibleHeight = 16,
  kFlexibleBottomMargin = 32,
};

// A rectangle of the retained view model. Frames are in the superview's
// coordinates; bounds.origin shifts the children (scroll offset).
class View : public std::enable_shared_from_this<View> {
 public:
  View();
  explicit View(Rect frame);
  virtual ~View();
  View(const View&) = delete;
  View& operator=(const View&) = delete;

  // Name of the kind, used by the driver's find-by-class and by backends.
  virtual const char* className() const { return "View"; }
  std::uint64_t id() const { return id_; }

  const Rect& frame() const { return frame_; }
  void setFrame(const Rect& frame);
  Rect bounds() const { return Rect(boundsOrigin_, frame_.size); }
  void setBoundsOrigin(Point origin);
  Point center() const { return {frame_.midX(), frame_.midY()}; }
  void setCenter(Point center);

  bool hidden() const { return hidden_; }
  void setHidden(bool hidden);
  double alpha() const { return alpha_; }
  void setAlpha(double alpha);
  int tag() const { return tag_; }
  void setTag(int tag);
  const Color& backgroundColor() const { return backgroundColor_; }
  void setBackgroundColor(const Color& color);
  // A picture drawn behind the content, stretched to the bounds.
  const Image& backgroundImage() const { return backgroundImage_; }
  void setBackgroundImage(const Image& image);
  bool userInteractionEnabled() const { return userInteraction_; }
  void setUserInteractionEnabled(bool enabled);
  bool clipsToBounds() const { return clips_; }
  void setClipsToBounds(bool clips);
  double cornerRadius() const { return cornerRadius_; }
  void setCornerRadius(double radius);
  double borderWidth() const { return borderWidth_; }
  const Color& borderColor() const { return borderColor_; }
  void setBorder(double width, const Color& color);
  // Rotation transform in radians about the centre.
  double rotation() const { return rotation_; }
  void setRotation(double radians);
  // Uniform scale transform about the centre (1 = none); animatable.
  double scale() const { return scale_; }
  void setScale(double scale);
  unsigned autoresizingMask() const { return autoresizing_; }
  void setAutoresizingMask(unsigned mask) { autoresizing_ = mask; }
  // A view whose own area lets touches through to what lies below (its
  // subviews still take them): layers and transparent containers.
  bool touchesPassThrough() const { return passThrough_; }
  void setTouchesPassThrough(bool pass) { passThrough_ = pass; }
  const std::string& accessibilityLabel() const { return accessibilityLabel_; }
  void setAccessibilityLabel(std::string label);

  // Tree.
  View* superview() const { return superview_; }
  const std::vector<std::shared_ptr<View>>& subviews() const { return subviews_; }
  void addSubview(std::shared_ptr<View> view);
  void insertSubview(std::shared_ptr<View> view, std::size_t index);
  void insertSubviewBelow(std::shared_ptr<View> view, const View* sibling);
  void removeFromSuperview();
  void bringSubviewToFront(const View* view);
  void sendSubviewToBack(const View* view);
  void removeAllSubviews();
  // This view or the first descendant (depth first) with the tag.
  View* viewWithTag(int tag);
  bool isDescendantOf(const View* ancestor) const;
  Window* window() const;

  // Whether this view and all its ancestors are shown.
  bool isVisibleInTree() const;
  Point convertToWindow(Point local) const;
  Rect frameInWindow() const;
  Point convertFromWindow(Point windowPoint) const;

  // Layout: subclasses arrange their children in layoutSubviews().
  void setNeedsLayout();
  void layoutIfNeeded();
  virtual void layoutSubviews() {}

  // Gestures attached by screens (tap, double-tap and long-press recognisers).
  // The point forms get the place of the touch in this view's bounds.
  void setTapHandler(std::function<void()> fn);
  void setLongPressHandler(std::function<void()> fn);
  void setLongPressAtHandler(std::function<void(Point local)> fn);
  // A view with a double-tap handler gets its single taps only once the time
  // for a second tap has passed, so one double tap is never also a tap.
  void setDoubleTapHandler(std::function<void(Point local)> fn);
  bool hasTapHandler() const { return static_cast<bool>(onTap_); }
  bool hasLongPressHandler() const { return onLongPress_ || onLongPressAt_; }

  // Input reaching this view (from the driver or a backend), at a point in the
  // bounds coordinates (content coordinates for a scroll view). Returns true when
  // the view handled it; otherwise it bubbles to the superview.
  virtual bool handleTap(Point local);
  virtual bool handleLongPress(Point local);
  virtual bool handleDoubleTap(Point local);
  // Whether a double tap at the point means something here (single taps then
  // wait for the double-tap time).
  virtual bool wantsDoubleTap(Point local) const;
  // Two fingers moving apart (scale > 1) or together, centred at the point.
  virtual bool handlePinch(Point local, double scale);

  // A finger that moves while down is a drag, one gesture from its start to
  // its end. When the movement starts, each view from the touched one up is
  // asked in turn whether it takes the drag (`firstMove` is the finger's
  // first movement, for views that move along one axis only); the taker gets
  // every further movement of the finger in points, then the end, or a
  // cancel when the gesture was interrupted.
  virtual bool dragBegan(Point local, Point firstMove);
  virtual void dragMoved(Point local, double fingerDx, double fingerDy);
  virtual void dragEnded(bool cancelled);
  // Text shown by this view (label text, button title, field text), for lookup.
  virtual std::string displayedText() const { return {}; }
  // Pictures shown by this view (background, content picture), for lookup.
  virtual std::vector<Image> displayedImages() const;

 protected:
  virtual void didMoveToWindow() {}
  virtual void didChangeSize() {}
  virtual void didAddSubview(View&) {}
  void changed();

 private:
  void notifyMovedToWindow();
  void resizeChildren(Size oldSize);

  std::uint64_t id_;
  Rect frame_;
  Point boundsOrigin_;
  bool hidden_ = false;
  double alpha_ = 1.0;
  int tag_ = 0;
  Color backgroundColor_{0, 0, 0, 0};
  Image backgroundImage_;
  bool userInteraction_ = true;
  bool clips_ = false;
  bool passThrough_ = false;
  double cornerRadius_ = 0.0;
  double borderWidth_ = 0.0;
  Color borderColor_{0, 0, 0, 1};
  double rotation_ = 0.0;
  double scale_ = 1.0;
  unsigned autoresizing_ = kResizeNone;
  std::string accessibilityLabel_;
  View* superview_ = nullptr;
  std::vector<std::shared_ptr<View>> subviews_;
  bool needsLayout_ = true;
  std::function<void()> onTap_;
  std::function<void()> onLongPress_;
  std::function<void(Point)> onLongPressAt_;
  std::function<void(Point)> onDoubleTap_;
};

// Convenience: make a view of type T with a frame and hold it shared.
template <typename T, typename... Args>
std::shared_ptr<T> make(Args&&... args) {
  return std::make_shared<T>(std::forward<Args>(args)...);
}

}  // namespace ui
