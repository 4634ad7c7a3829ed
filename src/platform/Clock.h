#pragma once

#include <atomic>
#include <chrono>
#include <mutex>

namespace platform {

// Source of time for timers, animations and time stamps. Seconds are a
// monotonic count for scheduling; wall time is for dates shown or stored.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual double now() const = 0;
  virtual std::chrono::system_clock::time_point wallNow() const = 0;
};

class RealClock final : public Clock {
 public:
  double now() const override;
  std::chrono::system_clock::time_point wallNow() const override;
};

// A clock that only moves when told to; tests drive timers with it.
class ManualClock final : public Clock {
 public:
  explicit ManualClock(std::chrono::system_clock::time_point wallStart = std::chrono::system_clock::now());
  double now() const override;
  std::chrono::system_clock::time_point wallNow() const override;
  void set(double seconds);
  void advance(double seconds);

 private:
  std::atomic<double> seconds_{0.0};
  std::chrono::system_clock::time_point wallStart_;
};

}  // namespace platform
