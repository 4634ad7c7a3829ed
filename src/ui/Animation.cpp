/*
 * Records and plays property animations, one animator per context. animate() opens an Animation,
 * runs the change block while it sits on open_ so that recordFrame and recordValue capture from/to
 * values, then adds it to running_ and to a bounded history. A non-repeating animation also gets a
 * main-loop timer that completes it. The presentation queries walk running animations newest first
 * and interpolate a view's property at a given time, falling back to the model value. complete()
 * removes an animation and runs its completion.
 */
#include "ui/Animation.h"

#include <algorithm>
#include <cmath>

#include "platform/Context.h"
#include "ui/Thread.h"
#include "ui/View.h"

namespace ui {
namespace {

// Only the 256 most recent animations are kept in recorded_; older ones are dropped from the
// front.
constexpr std::size_t kHistory = 256;

// Each curve maps 0 to 0 and 1 to 1. At t = 0.5: Linear gives 0.5, EaseIn 0.25, EaseOut 0.75 and
// EaseInOut 0.5 (0.25 × 2).
double ease(AnimationCurve curve, double t) {
  switch (curve) {
    case AnimationCurve::Linear:
      return t;
    case AnimationCurve::EaseIn:
      return t * t;
    case AnimationCurve::EaseOut:
      return 1 - (1 - t) * (1 - t);
    case AnimationCurve::EaseInOut:
      return t * t * (3 - 2 * t);
  }
  return t;
}

double lerp(double a, double b, double t) {
  return a + (b - a) * t;
}

}  // namespace

// recordFrame and recordValue merge repeats of a view and property, so this first match is the
// only one.
const AnimatedChange* Animation::changeOf(const View& view, AnimatedProperty property) const {
  for (auto& change : changes)
    if (change.viewId == view.id() && change.property == property) return &change;
  return nullptr;
}

Animator& Animator::current() {
  return perContext<Animator>("ui.animator");
}

// Pending completion timers die with the context's main loop, which outlives
// the animator (both belong to the same context).
Animator::~Animator() = default;

std::shared_ptr<Animation> Animator::animate(double duration, const std::function<void()>& changes,
                                             std::function<void(bool)> completion, AnimationOptions options) {
  UI_ASSERT_THREAD();
  auto& loop = *platform::ctx().mainLoop;
  auto animation = std::make_shared<Animation>();
  animation->id = nextId_++;
  animation->start = loop.clock().now();
  // A negative duration becomes 0, which progress treats as finished as soon as the delay has
  // passed.
  animation->duration = std::max(0.0, duration);
  animation->options = options;
  animation->completion = std::move(completion);
  // The animation is on open_ only while the change block runs. Changes made outside any block are
  // not recorded, and a nested animate records into the innermost animation.
  open_.push_back(animation);
  if (changes) changes();
  open_.pop_back();

  recorded_.push_back(animation);
  while (recorded_.size() > kHistory)
    recorded_.pop_front();
  running_.push_back(animation);
  markModelChanged();
  // A repeating animation gets no completion timer, so in this file only cancelAnimations ends it.
  if (!options.repeat) {
    std::weak_ptr<Animation> weak = animation;
    // Fires after delay plus duration. The weak pointer keeps the timer from holding the animation
    // alive, and timer is zeroed before complete so that cancelAnimations never cancels a spent
    // timer.
    animation->timer = loop.addTimer(options.delay + animation->duration, [this, weak] {
      if (auto a = weak.lock()) {
        a->timer = 0;
        complete(a, true);
      }
    });
  }
  return animation;
}

std::shared_ptr<Animation> Animator::transition(View& view, ViewTransition kind, double duration,
                                                const std::function<void()>& changes,
                                                std::function<void(bool)> completion) {
  const bool flip = kind == ViewTransition::FlipFromLeft || kind == ViewTransition::FlipFromRight;
  const AnimatedProperty property = flip ? AnimatedProperty::Flip : AnimatedProperty::Push;
  // A flip records only a sign: -1 for FlipFromLeft, +1 otherwise. A push stores its PushSide as a
  // double. From and to are equal because presentationPush and presentationFlip read only to; the
  // position comes from progress.
  double value = kind == ViewTransition::FlipFromLeft ? -1.0 : 1.0;
  if (!flip)
    value = static_cast<double>(kind == ViewTransition::PushFromLeft    ? PushSide::Left
                                : kind == ViewTransition::PushFromRight ? PushSide::Right
                                : kind == ViewTransition::PushFromTop   ? PushSide::Top
                                                                        : PushSide::Bottom);
  if (transitionWillBegin_) transitionWillBegin_(view);
  return animate(
      duration,
      [&] {
        recordValue(view, property, value, value);
        if (changes) changes();
      },
      std::move(completion));
}

void Animator::recordFrame(View& view, const Rect& from, const Rect& to) {
  if (open_.empty()) return;
  auto& animation = *open_.back();
  // Several frame changes of one view in one block merge: moving A to B and then B to C records A
  // to C.
  for (auto& change : animation.changes)
    if (change.viewId == view.id() && change.property == AnimatedProperty::Frame) {
      change.toFrame = to;
      return;
    }
  AnimatedChange change;
  change.view = view.weak_from_this();
  change.viewId = view.id();
  change.property = AnimatedProperty::Frame;
  change.fromFrame = from;
  change.toFrame = to;
  animation.changes.push_back(change);
}

void Animator::recordValue(View& view, AnimatedProperty property, double from, double to) {
  if (open_.empty()) return;
  auto& animation = *open_.back();
  for (auto& change : animation.changes)
    if (change.viewId == view.id() && change.property == property) {
      change.to = to;
      return;
    }
  AnimatedChange change;
  // A weak reference, so a recorded change does not keep its view alive.
  change.view = view.weak_from_this();
  change.viewId = view.id();
  change.property = property;
  change.from = from;
  change.to = to;
  animation.changes.push_back(change);
}

std::vector<std::shared_ptr<Animation>> Animator::running() const {
  return running_;
}

bool Animator::hasRunning() const {
  return !running_.empty();
}

void Animator::cancelAnimations(const View& view) {
  // Iterates over a copy, because complete erases from running_ and a completion may start new
  // animations.
  auto all = running_;
  for (auto& animation : all) {
    const bool touches = std::any_of(animation->changes.begin(), animation->changes.end(),
                                     [&](const AnimatedChange& c) { return c.viewId == view.id(); });
    if (!touches) continue;
    if (animation->timer) platform::ctx().mainLoop->cancelTimer(animation->timer);
    animation->timer = 0;
    complete(animation, false);
  }
}

void Animator::complete(const std::shared_ptr<Animation>& animation, bool finished) {
  if (!animation->running()) return;
  animation->finished = finished;
  animation->cancelled = !finished;
  // The animation is removed before its completion runs, so the completion sees it as no longer
  // running and can start a new one on the same view.
  running_.erase(std::remove(running_.begin(), running_.end(), animation), running_.end());
  markModelChanged();
  if (animation->completion) {
    // The completion is moved out before it is called, so it runs at most once even if it reaches
    // complete again.
    auto fn = std::move(animation->completion);
    fn(finished);
  }
}

// Example: start 10, delay 0.5, duration 2. At now = 11.5, t = 0.5 (0.5 with Linear). At now =
// 14.5, t = 2, which a repeating animation wraps with fmod to 0, starting over; a non-repeating
// one clamps it to 1. Before 10.5 the result is 0.
double Animator::progress(const Animation& animation, double now) {
  const double begin = animation.start + animation.options.delay;
  if (now <= begin) return 0.0;
  if (animation.duration <= 0) return 1.0;
  double t = (now - begin) / animation.duration;
  if (animation.options.repeat) t = std::fmod(t, 1.0);
  return ease(animation.options.curve, std::clamp(t, 0.0, 1.0));
}

Rect Animator::presentationFrame(const View& view, double now) const {
  // Newest first, so a later animation of the same property overrides an earlier one still
  // running.
  for (auto it = running_.rbegin(); it != running_.rend(); ++it)
    if (auto* change = (*it)->changeOf(view, AnimatedProperty::Frame)) {
      const double t = progress(**it, now);
      return Rect(lerp(change->fromFrame.x(), change->toFrame.x(), t),
                  lerp(change->fromFrame.y(), change->toFrame.y(), t),
                  lerp(change->fromFrame.width(), change->toFrame.width(), t),
                  lerp(change->fromFrame.height(), change->toFrame.height(), t));
    }
  return view.frame();
}

double Animator::presentationAlpha(const View& view, double now) const {
  for (auto it = running_.rbegin(); it != running_.rend(); ++it)
    if (auto* change = (*it)->changeOf(view, AnimatedProperty::Alpha))
      return lerp(change->from, change->to, progress(**it, now));
  return view.alpha();
}

double Animator::presentationScale(const View& view, double now) const {
  for (auto it = running_.rbegin(); it != running_.rend(); ++it)
    if (auto* change = (*it)->changeOf(view, AnimatedProperty::Scale))
      return lerp(change->from, change->to, progress(**it, now));
  return view.scale();
}

double Animator::presentationRotation(const View& view, double now) const {
  for (auto it = running_.rbegin(); it != running_.rend(); ++it)
    if (auto* change = (*it)->changeOf(view, AnimatedProperty::Rotation))
      return lerp(change->from, change->to, progress(**it, now));
  return view.rotation();
}

std::optional<PushPresentation> Animator::presentationPush(const View& view, double now) const {
  for (auto it = running_.rbegin(); it != running_.rend(); ++it)
    if (auto* change = (*it)->changeOf(view, AnimatedProperty::Push))
      return PushPresentation{progress(**it, now), static_cast<PushSide>(static_cast<int>(change->to))};
  return std::nullopt;
}

std::optional<FlipPresentation> Animator::presentationFlip(const View& view, double now) const {
  for (auto it = running_.rbegin(); it != running_.rend(); ++it)
    if (auto* change = (*it)->changeOf(view, AnimatedProperty::Flip))
      return FlipPresentation{progress(**it, now), change->to < 0 ? -1 : 1};
  return std::nullopt;
}

}  // namespace ui
