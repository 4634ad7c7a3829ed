/*
 * Adapts a TestContext to DriverHost: pumping drains the context's loop, advancing moves its
 * manual clock, and location is always the context's simulated source.
 */
#include "ui/testing/DriverHost.h"

#include "platform/testing/TestContext.h"

namespace ui::testing {
namespace {

class TestContextHost final : public DriverHost {
 public:
  explicit TestContextHost(platform::testing::TestContext& context) : context_(context) {}
  void pump() override {
    // Repeats until a pass runs nothing, so work scheduled by work also runs now.
    while (context_.loop().runPending() > 0) {
    }
  }
  void advance(double seconds) override { context_.loop().advance(context_.clock(), seconds); }
  bool settle() override { return context_.settle(); }
  double now() override { return context_.clock().now(); }
  platform::SimulatedLocationSource* location() override { return &context_.location(); }

 private:
  platform::testing::TestContext& context_;
};

}  // namespace

std::shared_ptr<DriverHost> testContextHost(platform::testing::TestContext& context) {
  return std::make_shared<TestContextHost>(context);
}

}  // namespace ui::testing
