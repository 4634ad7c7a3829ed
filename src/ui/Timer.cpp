/*
 * Schedules callbacks on the context's main loop. Each timer holds a strong reference to itself
 * while scheduled, and the loop's callback holds only a weak one, so invalidating it or firing a
 * one-shot timer releases it.
 */
#include "ui/Timer.h"

#include "platform/Context.h"
#include "ui/Thread.h"

namespace ui {

std::shared_ptr<Timer> Timer::scheduled(double interval, bool repeats, std::function<void(Timer&)> fn) {
  UI_ASSERT_THREAD();
  std::shared_ptr<Timer> timer(new Timer());
  timer->interval_ = interval;
  timer->repeats_ = repeats;
  timer->fn_ = std::move(fn);
  timer->self_ = timer;
  std::weak_ptr<Timer> weak = timer;
  timer->id_ = platform::ctx().mainLoop->addTimer(
      interval,
      [weak] {
        auto t = weak.lock();
        if (!t || !t->isValid()) return;
        // A one-shot timer is marked invalid before its action runs; t keeps it alive until the
        // action returns.
        if (!t->repeats_) {
          t->id_ = 0;
          t->self_.reset();
        }
        auto fn = t->fn_;
        if (fn) fn(*t);
      },
      repeats);
  return timer;
}

Timer::~Timer() = default;

void Timer::invalidate() {
  if (id_ != 0) {
    if (auto& loop = platform::ctx().mainLoop) loop->cancelTimer(id_);
    id_ = 0;
  }
  // Copying self_ first means the timer is destroyed when keep goes out of scope, not inside
  // reset.
  auto keep = self_;  // drop the self-reference last
  self_.reset();
}

void Timer::fire() {
  auto keep = shared_from_this();
  auto fn = fn_;
  if (fn) fn(*this);
  if (!repeats_) invalidate();
}

}  // namespace ui
