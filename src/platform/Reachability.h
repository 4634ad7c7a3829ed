#pragma once

#include <atomic>
#include <optional>

namespace platform {

struct ReachabilityFlags {
  bool reachable = false;
  bool connectionRequired = false;
  bool viaWiFi = false;
};

// Network state. flags() is none when the state could not be read.
class Reachability {
 public:
  virtual ~Reachability() = default;
  virtual std::optional<ReachabilityFlags> flags() = 0;
};

// Linux: looks at the interfaces that are up (getifaddrs). An interface other
// than loopback with an address counts as a connection; one with a wireless
// directory in sysfs counts as Wi-Fi. A guide server on loopback counts as
// reachable; `offline` forces the answer "not reachable".
class LinuxReachability final : public Reachability {
 public:
  LinuxReachability(bool serverOnLoopback, bool offline);
  std::optional<ReachabilityFlags> flags() override;

 private:
  bool serverOnLoopback_;
  bool offline_;
};

// Settable state for tests.
class FakeReachability final : public Reachability {
 public:
  void setReachable(bool reachable, bool wifi = false) {
    reachable_ = reachable;
    wifi_ = wifi;
  }
  void setUnreadable(bool unreadable) { unreadable_ = unreadable; }
  std::optional<ReachabilityFlags> flags() override {
    if (unreadable_) return std::nullopt;
    return ReachabilityFlags{reachable_.load(), false, reachable_ && wifi_};
  }

 private:
  std::atomic<bool> reachable_{true};
  std::atomic<bool> wifi_{false};
  std::atomic<bool> unreadable_{false};
};

}  // namespace platform
