#pragma once

#include <memory>

#include "platform/Location.h"

namespace platform::testing {
class TestContext;
}

namespace ui::testing {

// What the driver needs of the running program: turning its main loop,
// letting time pass, waiting for background work and feeding positions. A
// test's context (manual clock) and the real app playing a tour (real clock,
// a window to keep drawn) each provide one.
class DriverHost {
 public:
  virtual ~DriverHost() = default;
  // Runs what is due now.
  virtual void pump() = 0;
  // Lets `seconds` pass, running what falls due.
  virtual void advance(double seconds) = 0;
  // Runs until no worker is busy and nothing is due; false on time-out.
  virtual bool settle() = 0;
  virtual double now() = 0;
  // The simulated location source positions go to (null when the program
  // reads a real one).
  virtual platform::SimulatedLocationSource* location() = 0;
};

// The host of a test: its context's manual clock and simulated location.
std::shared_ptr<DriverHost> testContextHost(platform::testing::TestContext& context);

}  // namespace ui::testing
