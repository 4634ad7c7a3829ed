#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "platform/Clock.h"

namespace platform {

using Task = std::function<void()>;

// The interface thread's run loop: posted tasks run in the order posted,
// timers run when the clock reaches them. Whoever calls bindToCurrentThread()
// (the program's main thread, or the test thread) is the interface thread.
class MainLoop {
 public:
  using TimerId = std::uint64_t;

  explicit MainLoop(std::shared_ptr<Clock> clock);

  void bindToCurrentThread();
  bool isInterfaceThread() const;
  Clock& clock() const { return *clock_; }

  // Queues fn to run on the interface thread.
  void post(Task fn);
  // Runs fn on the interface thread and returns when it has run. Called on the
  // interface thread it runs fn inline. Exceptions thrown by fn reach the caller.
  void postAndWait(Task fn);

  // A timer firing `delay` seconds from now (again every `delay` seconds when
  // repeating, as long as delay > 0).
  TimerId addTimer(double delaySeconds, Task fn, bool repeating = false);
  void cancelTimer(TimerId id);
  bool hasTimer(TimerId id) const;

  // Runs everything that is due now: the tasks posted so far and the timers
  // whose time has come. Returns how many tasks and timers ran.
  std::size_t runPending();

  // True when a posted task waits or a timer is due at the current time.
  bool hasDueWork() const;
  std::optional<double> nextTimerDue() const;
  std::size_t timerCount() const;

  // Blocks the calling thread until a task is posted, a timer may be due, or
  // `timeout` passes (in real time).
  void waitForWork(std::chrono::milliseconds timeout);

  // With a ManualClock: moves time forward in steps, running every timer at its
  // own due time, until `seconds` have passed.
  void advance(ManualClock& clock, double seconds);

  // Real-time loop for programs: runs until quit() is called.
  void run();
  void quit();

 private:
  struct Timer {
    double due;
    double interval;
    bool repeating;
    Task fn;
  };

  std::shared_ptr<Clock> clock_;
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Task> posted_;
  std::map<TimerId, Timer> timers_;
  TimerId nextTimerId_ = 1;
  std::thread::id interfaceThread_;
  bool quit_ = false;
};

}  // namespace platform
