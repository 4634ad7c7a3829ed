#include "platform/WorkerThreads.h"

#include <thread>

namespace platform {

WorkerThreads& WorkerThreads::shared() {
  static auto* threads = new WorkerThreads;
  return *threads;
}

void WorkerThreads::run(std::function<void()> task) {
  std::lock_guard lock(mutex_);
  queue_.push_back(std::move(task));
  // Each waiting thread takes one queued task; a task left over gets a new
  // thread.
  if (queue_.size() <= waiting_) {
    work_.notify_one();
    return;
  }
  ++threads_;
  std::thread([this] { serve(); }).detach();
}

void WorkerThreads::serve() {
  std::unique_lock lock(mutex_);
  for (;;) {
    // A thread whose task has ended waits for the next one in the same hold
    // of the lock in which it took note of the end, so a task started right
    // after finds it. While endWaiting() runs, it ends instead.
    if (queue_.empty() && ending_ == 0) {
      ++waiting_;
      work_.wait_for(lock, kIdleSeconds, [&] { return !queue_.empty() || ending_ > 0; });
      --waiting_;
    }
    if (queue_.empty()) {
      --threads_;
      left_.notify_all();
      return;
    }
    std::function<void()> task = std::move(queue_.front());
    queue_.pop_front();
    ++running_;
    if (ending_ > 0) left_.notify_all();
    lock.unlock();
    // The task is Workers' wrapper: it catches what the work throws.
    task();
    task = nullptr;
    lock.lock();
    --running_;
  }
}

std::size_t WorkerThreads::threads() const {
  std::lock_guard lock(mutex_);
  return threads_;
}

std::size_t WorkerThreads::waiting() const {
  std::lock_guard lock(mutex_);
  return waiting_;
}

bool WorkerThreads::endWaiting(std::chrono::milliseconds timeout) {
  std::unique_lock lock(mutex_);
  ++ending_;
  work_.notify_all();
  const bool ended = left_.wait_for(lock, timeout, [this] { return threads_ == running_; });
  --ending_;
  return ended;
}

}  // namespace platform
