#include "platform/Workers.h"

#include <exception>
#include <thread>

#include "platform/Log.h"

namespace platform {

Workers::Workers() : state_(std::make_shared<State>()) {}

Workers::~Workers() { waitIdle(std::chrono::seconds(30)); }

void Workers::detach(std::function<void()> task) {
  {
    std::lock_guard lock(state_->mutex);
    ++state_->active;
  }
  std::thread([state = state_, task = std::move(task)]() {
    try {
      task();
    } catch (const std::exception& e) {
      log().error("worker task failed: {}", e.what());
    } catch (...) {
      log().error("worker task failed");
    }
    std::lock_guard lock(state->mutex);
    if (--state->active == 0) state->idle.notify_all();
  }).detach();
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
