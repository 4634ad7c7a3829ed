#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>

namespace platform {

// The threads behind Workers. A task starts at once: on a thread that has
// finished its previous task and waits for the next one, else on a new
// thread, so no task ever waits behind another. A thread left without work
// ends after kIdleSeconds. Keeping a thread for the next task keeps its
// per-thread state, above all its open database connection with its prepared
// statements, so a screen's query does not open the database again each time.
class WorkerThreads {
 public:
  static constexpr std::chrono::seconds kIdleSeconds{10};

  // The process's threads. Never destroyed: a thread still waiting when the
  // process ends must not find its state gone.
  static WorkerThreads& shared();

  WorkerThreads() = default;
  WorkerThreads(const WorkerThreads&) = delete;
  WorkerThreads& operator=(const WorkerThreads&) = delete;

  void run(std::function<void()> task);

  // Threads alive, running a task or waiting for one; those waiting.
  std::size_t threads() const;
  std::size_t waiting() const;
  // Ends every thread that is not in a task (those waiting, and those whose
  // task ends meanwhile) and waits up to `timeout` until only threads in a
  // task are left; false when others still are. Later tasks get threads as
  // before.
  bool endWaiting(std::chrono::milliseconds timeout);

 private:
  void serve();

  mutable std::mutex mutex_;
  std::condition_variable work_;  // a task was queued, or waiting threads must end
  std::condition_variable left_;  // a thread ended, or took a task while threads end
  std::deque<std::function<void()>> queue_;
  std::size_t threads_ = 0;
  std::size_t waiting_ = 0;
  std::size_t running_ = 0;  // threads in a task
  int ending_ = 0;           // endWaiting() calls under way
};

}  // namespace platform
