#include "screens/common/ScreenLifetime.h"

#include <algorithm>

#include "platform/Context.h"

namespace wandora {

ScreenLifetime::~ScreenLifetime() {
  *alive_ = false;
  endAll();
}

void ScreenLifetime::observe(const std::string& name, ui::NotificationCenter::Handler handler) {
  if (!center_) center_ = ui::NotificationCenter::defaultCenterShared();
  center_->addObserver(this, name, std::move(handler));
}

std::uint64_t ScreenLifetime::after(double seconds, std::function<void()> fn) {
  auto id = std::make_shared<std::uint64_t>(0);
  *id = platform::ctx().mainLoop->addTimer(seconds, [this, id, fn = std::move(fn)] {
    // Fired: no longer ours to cancel.
    timers_.erase(std::remove(timers_.begin(), timers_.end(), *id), timers_.end());
    fn();
  });
  timers_.push_back(*id);
  return *id;
}

std::uint64_t ScreenLifetime::every(double seconds, std::function<void()> fn) {
  const auto id = platform::ctx().mainLoop->addTimer(seconds, std::move(fn), true);
  timers_.push_back(id);
  return id;
}

void ScreenLifetime::cancel(std::uint64_t timer) {
  auto it = std::find(timers_.begin(), timers_.end(), timer);
  if (it == timers_.end()) return;
  timers_.erase(it);
  platform::ctx().mainLoop->cancelTimer(timer);
}

bool ScreenLifetime::isScheduled(std::uint64_t timer) const {
  return std::find(timers_.begin(), timers_.end(), timer) != timers_.end();
}

void ScreenLifetime::onEnd(std::function<void()> release) {
  releases_.push_back(std::move(release));
}

void ScreenLifetime::endAll() {
  if (center_) center_->removeObserver(this);
  if (!timers_.empty()) {
    auto& loop = *platform::ctx().mainLoop;
    for (auto timer : timers_)
      loop.cancelTimer(timer);
    timers_.clear();
  }
  auto releases = std::move(releases_);
  releases_.clear();
  for (auto it = releases.rbegin(); it != releases.rend(); ++it)
    if (*it) (*it)();
}

}  // namespace wandora
