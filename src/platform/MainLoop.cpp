/*
 * Implements the interface thread's run loop. Any thread may post tasks or add timers under one
 * mutex, and the interface thread drains them with runPending(). It does so either in run(), which
 * sleeps in waitForWork() between rounds, or in tests through advance() with a ManualClock. post,
 * addTimer and quit notify wake_ so that a waiting loop rechecks. Timers sit in a map keyed by
 * rising id, and the next due one is found by a linear scan each time.
 */
#include "platform/MainLoop.h"

#include <future>
#include <vector>

namespace platform {

MainLoop::MainLoop(std::shared_ptr<Clock> clock) : clock_(std::move(clock)) {
  interfaceThread_ = std::this_thread::get_id();
}

void MainLoop::bindToCurrentThread() {
  std::lock_guard lock(mutex_);
  interfaceThread_ = std::this_thread::get_id();
}

bool MainLoop::isInterfaceThread() const {
  std::lock_guard lock(mutex_);
  return interfaceThread_ == std::this_thread::get_id();
}

void MainLoop::post(Task fn) {
  {
    std::lock_guard lock(mutex_);
    posted_.push_back(std::move(fn));
  }
  wake_.notify_all();
}

void MainLoop::postAndWait(Task fn) {
  // Posting here would deadlock: finished.get() would block the only thread that runs posted
  // tasks.
  if (isInterfaceThread()) {
    fn();
    return;
  }
  auto done = std::make_shared<std::promise<void>>();
  auto finished = done->get_future();
  // The promise is held through a shared_ptr because std::function needs a copyable callable and a
  // promise can only be moved.
  post([fn = std::move(fn), done]() {
    try {
      fn();
      done->set_value();
    } catch (...) {
      done->set_exception(std::current_exception());
    }
  });
  finished.get();
}

MainLoop::TimerId MainLoop::addTimer(double delaySeconds, Task fn, bool repeating) {
  TimerId id;
  {
    std::lock_guard lock(mutex_);
    id = nextTimerId_++;
    // A delay of 0 or less never repeats. For example, addTimer(0, fn, true) fires once and is
    // then erased.
    timers_[id] = Timer{clock_->now() + delaySeconds, delaySeconds, repeating && delaySeconds > 0, std::move(fn)};
  }
  wake_.notify_all();
  return id;
}

void MainLoop::cancelTimer(TimerId id) {
  std::lock_guard lock(mutex_);
  timers_.erase(id);
}

bool MainLoop::hasTimer(TimerId id) const {
  std::lock_guard lock(mutex_);
  return timers_.count(id) != 0;
}

std::size_t MainLoop::runPending() {
  std::size_t ran = 0;
  // Tasks posted while these run wait for the next round, so a task that
  // re-posts itself cannot starve timers.
  std::deque<Task> batch;
  {
    std::lock_guard lock(mutex_);
    batch.swap(posted_);
  }
  for (auto& task : batch) {
    task();
    ++ran;
  }

  const double now = clock_->now();
  // Fire due timers in due order; each is looked up again because a timer
  // callback may cancel another.
  for (;;) {
    Task fn;
    {
      std::lock_guard lock(mutex_);
      auto best = timers_.end();
      for (auto it = timers_.begin(); it != timers_.end(); ++it) {
        if (it->second.due <= now && (best == timers_.end() || it->second.due < best->second.due)) best = it;
      }
      if (best == timers_.end()) break;
      // The task is copied, because a repeating timer keeps it. It runs after the lock is
      // released, so it can post, add or cancel timers.
      fn = best->second.fn;
      if (best->second.repeating) {
        best->second.due += best->second.interval;
        // A late repeating timer skips its missed ticks and fires at most once per round. For
        // example, with due 1.0, interval 0.5 and now 3.2, due becomes 1.5, which is still due, so
        // it is set to 3.7.
        if (best->second.due <= now) best->second.due = now + best->second.interval;
      } else {
        timers_.erase(best);
      }
    }
    fn();
    ++ran;
  }
  return ran;
}

bool MainLoop::hasDueWork() const {
  std::lock_guard lock(mutex_);
  if (!posted_.empty()) return true;
  const double now = clock_->now();
  for (const auto& [id, timer] : timers_) {
    if (timer.due <= now) return true;
  }
  return false;
}

std::optional<double> MainLoop::nextTimerDue() const {
  std::lock_guard lock(mutex_);
  std::optional<double> next;
  for (const auto& [id, timer] : timers_) {
    if (!next || timer.due < *next) next = timer.due;
  }
  return next;
}

std::size_t MainLoop::timerCount() const {
  std::lock_guard lock(mutex_);
  return timers_.size();
}

void MainLoop::waitForWork(std::chrono::milliseconds timeout) {
  std::unique_lock lock(mutex_);
  if (!posted_.empty() || quit_) return;
  auto limit = timeout;
  const double now = clock_->now();
  for (const auto& [id, timer] : timers_) {
    auto untilDue = std::chrono::milliseconds(static_cast<long long>((timer.due - now) * 1000.0));
    if (untilDue < limit) limit = untilDue;
  }
  // An overdue timer gives a negative wait, so the call returns at once.
  if (limit <= std::chrono::milliseconds(0)) return;
  wake_.wait_for(lock, limit, [this] { return !posted_.empty() || quit_; });
}

void MainLoop::advance(ManualClock& clock, double seconds) {
  // For example, from time 0, advance(10) with a timer repeating every 3 s sets the clock to 3, 6
  // and 9, running the timer each time. It stops because 12 is past the target, then sets the
  // clock to 10.
  const double target = clock.now() + seconds;
  runPending();
  for (;;) {
    auto next = nextTimerDue();
    if (!next || *next > target) break;
    if (*next > clock.now()) clock.set(*next);
    runPending();
  }
  clock.set(target);
  runPending();
}

void MainLoop::run() {
  bindToCurrentThread();
  for (;;) {
    {
      std::lock_guard lock(mutex_);
      // The flag is cleared so that run() can be called again later.
      if (quit_) {
        quit_ = false;
        return;
      }
    }
    runPending();
    waitForWork(std::chrono::milliseconds(100));
  }
}

void MainLoop::quit() {
  {
    std::lock_guard lock(mutex_);
    quit_ = true;
  }
  wake_.notify_all();
}

}  // namespace platform
