#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "ui/Geometry.h"

namespace ui {

class View;

enum class AnimatedProperty { Frame, Alpha, Rotation, Scale, Flip, Push };

// A view turning over about its vertical axis while its content changes: the
// old face turns away during the first half, the new one turns in during the
// second. From the left, the left edge comes towards the viewer.
enum class ViewTransition {
  FlipFromLeft,
  FlipFromRight,
  PushFromLeft,
  PushFromRight,
  PushFromTop,
  PushFromBottom
};

// The side a pushed-in face comes from.
enum class PushSide { Left, Right, Top, Bottom };

// Where a flipping view is at a moment: `progress` from 0 to 1 (eased) and the
// turning direction (-1 from the left, +1 from the right).
struct FlipPresentation {
  double progress = 0.0;
  int direction = 1;
};
// Where a push transition is at a moment: the new face slides in from `side`
// while the old one slides out the other way.
struct PushPresentation {
  double progress = 0.0;
  PushSide side = PushSide::Right;
};

enum class AnimationCurve { EaseInOut, EaseIn, EaseOut, Linear };

struct AnimationOptions {
  double delay = 0.0;
  AnimationCurve curve = AnimationCurve::EaseInOut;
  bool repeat = false;  // start again without end (never completes)
};

// One property of one view moving from a value to another.
struct AnimatedChange {
  std::weak_ptr<View> view;
  std::uint64_t viewId = 0;
  AnimatedProperty property = AnimatedProperty::Frame;
  Rect fromFrame, toFrame;
  double from = 0.0;
  double to = 0.0;
};

// A recorded animation. The model holds the final values at once; the
// backends show the movement, and the completion runs when the clock passes
// the end (or with false when the animation is cancelled).
struct Animation {
  std::uint64_t id = 0;
  double start = 0.0;  // clock seconds when it was started
  double duration = 0.0;
  AnimationOptions options;
  std::vector<AnimatedChange> changes;
  std::function<void(bool finished)> completion;
  bool finished = false;
  bool cancelled = false;
  std::uint64_t timer = 0;

  double end() const { return start + options.delay + duration; }
  bool running() const { return !finished && !cancelled; }
  const AnimatedChange* changeOf(const View& view, AnimatedProperty property) const;
};

// Records animations of the current context and completes them by the clock.
class Animator {
 public:
  static Animator& current();
  ~Animator();

  // Runs `changes` now; every frame/alpha/rotation change it makes is recorded
  // as moving over `duration` seconds.
  std::shared_ptr<Animation> animate(double duration, const std::function<void()>& changes,
                                     std::function<void(bool)> completion = {},
                                     AnimationOptions options = {});

  // Runs `changes` now and records `view` as flipping (or being pushed) over
  // `duration` seconds from what it showed before to what it shows after them.
  std::shared_ptr<Animation> transition(View& view, ViewTransition kind, double duration,
                                        const std::function<void()>& changes,
                                        std::function<void(bool)> completion = {});

  // Called with the view just before a transition changes it, so that a
  // backend can keep a picture of what it showed.
  void setTransitionWillBegin(std::function<void(View&)> observer) {
    transitionWillBegin_ = std::move(observer);
  }

  void recordFrame(View& view, const Rect& from, const Rect& to);
  void recordValue(View& view, AnimatedProperty property, double from, double to);

  // The most recent animations (oldest first, a bounded history for tests).
  const std::deque<std::shared_ptr<Animation>>& recorded() const { return recorded_; }
  std::vector<std::shared_ptr<Animation>> running() const;
  bool hasRunning() const;
  // Stops the view's running animations; their completions get false.
  void cancelAnimations(const View& view);

  // What a backend shows at clock time `now` while animations run.
  Rect presentationFrame(const View& view, double now) const;
  double presentationAlpha(const View& view, double now) const;
  double presentationScale(const View& view, double now) const;
  double presentationRotation(const View& view, double now) const;
  // Set while the view is flipping.
  std::optional<FlipPresentation> presentationFlip(const View& view, double now) const;
  std::optional<PushPresentation> presentationPush(const View& view, double now) const;

 private:
  void complete(const std::shared_ptr<Animation>& animation, bool finished);
  static double progress(const Animation& animation, double now);

  std::vector<std::shared_ptr<Animation>> open_;  // animation blocks being recorded
  std::deque<std::shared_ptr<Animation>> recorded_;
  std::vector<std::shared_ptr<Animation>> running_;
  std::uint64_t nextId_ = 1;
  std::function<void(View&)> transitionWillBegin_;
};

}  // namespace ui
