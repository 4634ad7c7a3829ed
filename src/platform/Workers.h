#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>

namespace platform {

// Tasks run beside the interface thread ("a worker thread started for the
// purpose"), each at once on a thread of WorkerThreads. They are counted, so
// tests and shutdown can wait until every one has finished.
class Workers {
 public:
  Workers();
  ~Workers();
  Workers(const Workers&) = delete;
  Workers& operator=(const Workers&) = delete;

  void detach(std::function<void()> task);

  std::size_t active() const;
  // Waits until no worker runs; false when the time-out passed first.
  bool waitIdle(std::chrono::milliseconds timeout);

 private:
  struct State {
    std::mutex mutex;
    std::condition_variable idle;
    std::size_t active = 0;
  };
  std::shared_ptr<State> state_;
};

}  // namespace platform
