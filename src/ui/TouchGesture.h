#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "ui/Geometry.h"

namespace ui {

class View;
class Window;

enum class TouchPhase { Began, Moved, Ended, Cancelled };

// Turns the phases of one finger into the gestures views understand: a tap,
// a double tap, a long press, or a drag that is one gesture from the first
// movement to the release. Used by the window for every backend, so the
// headless driver and a desktop mouse produce the same events.
class TouchGesture {
 public:
  static constexpr double kDragThresholdPoints = 6;
  static constexpr double kLongPressSeconds = 0.5;
  static constexpr double kDoubleTapSeconds = 0.3;
  static constexpr double kDoubleTapDistance = 24;

  explicit TouchGesture(Window& window) : window_(window) {}
  ~TouchGesture();

  void touch(TouchPhase phase, Point windowPoint);
  // Delivers a single tap that waits for a possible second one now.
  void flushPendingTap();
  bool isDragging() const { return static_cast<bool>(dragTarget_.lock()); }

 private:
  void began(Point p);
  void moved(Point p);
  void ended(Point p);
  void cancelled();
  void tapEnded(View& hit, Point p);
  void cancelPendingTap();

  Window& window_;
  bool down_ = false;
  std::weak_ptr<View> hit_;
  Point start_, last_;
  double startTime_ = 0;
  bool moving_ = false;             // past the threshold: no tap any more
  std::weak_ptr<View> dragTarget_;  // the view that took the drag

  // A tap on a view that also takes double taps waits here for its second.
  struct PendingTap {
    std::weak_ptr<View> view;
    Point at;
    double time = 0;
    std::uint64_t timer = 0;
  };
  std::optional<PendingTap> pending_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace ui
