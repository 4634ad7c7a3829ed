#pragma once

#include <filesystem>
#include <memory>

#include "platform/Context.h"

namespace platform::testing {

// A fresh context for one test: a temporary data area (removed afterwards),
// the source tree's resources, a manual clock, fake network, battery and
// device, and the test thread as the interface thread. Installed while the
// object lives; the previous context comes back afterwards.
class TestContext {
 public:
  TestContext();
  ~TestContext();
  TestContext(const TestContext&) = delete;
  TestContext& operator=(const TestContext&) = delete;

  Context& context() { return *context_; }
  std::shared_ptr<Context> shared() { return context_; }
  const std::filesystem::path& home() const { return context_->home; }
  ManualClock& clock() { return *clock_; }
  MainLoop& loop() { return *context_->mainLoop; }
  FakeReachability& reachability() { return *reachability_; }
  FakeBattery& battery() { return *battery_; }
  FakeDevice& device() { return *device_; }
  SimulatedLocationSource& location() { return *location_; }

  // Runs the main loop until no worker runs and nothing is due (or timeout).
  bool settle(std::chrono::milliseconds timeout = std::chrono::seconds(30));

 private:
  std::shared_ptr<Context> previous_;
  std::shared_ptr<Context> context_;
  std::shared_ptr<ManualClock> clock_;
  std::shared_ptr<FakeReachability> reachability_;
  std::shared_ptr<FakeBattery> battery_;
  std::shared_ptr<FakeDevice> device_;
  std::shared_ptr<SimulatedLocationSource> location_;
};

}  // namespace platform::testing
