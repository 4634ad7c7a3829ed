#include "platform/Workers.h"

#include <exception>

#include "platform/Log.h"
#include "platform/WorkerThreads.h"

namespace platform {

Workers::Workers() : state_(std::make_shared<State>()) {}

Workers::~Workers() {
  waitIdle(std::chrono::seconds(30));
}

void Workers::detach(std::function<void()> task) {
  {
    std::lock_guard lock(state_->mutex);
    ++state_->active;
  }
  WorkerThreads::shared().run([state = state_, task = std::move(task)]() mutable {
    try {
      task();
    } catch (const std::exception& e) {
      log().error("worker task failed: {}", e.what());
    } catch (...) {
      log().error("worker task failed");
    }
    // What the task captured goes before it counts as finished.
    task = nullptr;
    std::lock_guard lock(state->mutex);
    if (--state->active == 0) state->idle.notify_all();
  });
}

std::size_t Workers::active() const {
  std::lock_guard lock(state_->mutex);
  return state_->active;
}

bool Workers::waitIdle(std::chrono::milliseconds timeout) {
  std::unique_lock lock(state_->mutex);
  return state_->idle.wait_for(lock, timeout, [this] { return state_->active == 0; });
}

}  // namespace platform
