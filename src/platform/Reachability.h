#pragma once

#include <atomic>
#include <optional>
#include <string_view>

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
  // Set once the configured server address is known, before any screen asks.
  void setServerOnLoopback(bool serverOnLoopback) { serverOnLoopback_ = serverOnLoopback; }

 private:
  std::atomic<bool> serverOnLoopback_;
  bool offline_;
};

// Whether an http(s) address names this machine: "localhost", 127.0.0.0/8
// or [::1].
bool isLoopbackAddress(std::string_view url);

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
