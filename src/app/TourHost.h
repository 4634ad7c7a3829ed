#pragma once

#include "ui/testing/DriverHost.h"

namespace qt {
class QtShell;
}

namespace wandora {

// The driver's host in the real app: Qt's events and the model's main loop
// turn together, time is the wall clock, and "idle" is the shell's idle (no
// work due, no worker, no page loading, no animation that will end).
class TourHost final : public ui::testing::DriverHost {
 public:
  explicit TourHost(qt::QtShell& shell) : shell_(shell) {}
  void pump() override;
  void advance(double seconds) override;
  bool settle() override;
  double now() override;
  platform::SimulatedLocationSource* location() override;

 private:
  qt::QtShell& shell_;
};

}  // namespace wandora
