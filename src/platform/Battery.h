#pragma once

#include <atomic>
#include <string>

namespace platform {

// Battery charge from 0.0 to 1.0, or a negative value when unknown.
class Battery {
 public:
  virtual ~Battery() = default;
  virtual void enableMonitoring() {}
  virtual float level() = 0;
};

// Linux: the first power supply of type "Battery" under /sys/class/power_supply.
class SysfsBattery final : public Battery {
 public:
  explicit SysfsBattery(std::string root = "/sys/class/power_supply");
  float level() override;

 private:
  std::string root_;
};

class FakeBattery final : public Battery {
 public:
  void setLevel(float level) { level_ = level; }
  void enableMonitoring() override { monitoring_ = true; }
  bool monitoring() const { return monitoring_; }
  float level() override { return level_; }

 private:
  std::atomic<float> level_{-1.0f};
  std::atomic<bool> monitoring_{false};
};

}  // namespace platform
