#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/NotificationCenter.h"

namespace wandora {

// Everything a screen starts that must end with it: notification observers,
// timers, location delegates and other subscriptions. A screen holds one as
// a member; when the screen goes, its destructor releases them all, so no
// timer fires into a dead screen and no observer outlives it. Interface
// thread only.
class ScreenLifetime {
 public:
  ScreenLifetime() = default;
  ~ScreenLifetime();
  ScreenLifetime(const ScreenLifetime&) = delete;
  ScreenLifetime& operator=(const ScreenLifetime&) = delete;

  // A named notification, for as long as the screen lives.
  void observe(const std::string& name, ui::NotificationCenter::Handler handler);
  // A one-shot timer; cancelled when the screen goes or with cancel().
  std::uint64_t after(double seconds, std::function<void()> fn);
  // A repeating timer.
  std::uint64_t every(double seconds, std::function<void()> fn);
  void cancel(std::uint64_t timer);
  bool isScheduled(std::uint64_t timer) const;
  // Anything else to undo when the screen goes (stop location updates,
  // stop a player, clear a delegate), run in reverse order of adding.
  void onEnd(std::function<void()> release);
  // Ends everything now (the screen stays usable and may start anew).
  void endAll();

  // A flag that is set while the screen lives; background work checks it.
  std::weak_ptr<const bool> aliveFlag() const { return alive_; }

 private:
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  std::shared_ptr<ui::NotificationCenter> center_;
  std::vector<std::uint64_t> timers_;
  std::vector<std::function<void()>> releases_;
};

}  // namespace wandora
