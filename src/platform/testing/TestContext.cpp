#include "platform/testing/TestContext.h"

#include <atomic>
#include <chrono>
#include <random>
#include <string>
#include <thread>

namespace platform::testing {
namespace {

std::filesystem::path makeTemporaryHome() {
  static std::atomic<int> counter{0};
  std::random_device random;
  auto name = "wandora-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + "-" +
              std::to_string(random());
  auto path = std::filesystem::temp_directory_path() / name;
  std::filesystem::create_directories(path);
  return path;
}

}  // namespace

TestContext::TestContext() {
  previous_ = current();
  context_ = std::make_shared<Context>();
  context_->home = makeTemporaryHome();
  context_->resources = defaultResources();
  clock_ = std::make_shared<ManualClock>();
  context_->clock = clock_;
  context_->mainLoop = std::make_shared<MainLoop>(clock_);
  context_->mainLoop->bindToCurrentThread();
  context_->workers = std::make_shared<Workers>();
  reachability_ = std::make_shared<FakeReachability>();
  context_->reachability = reachability_;
  battery_ = std::make_shared<FakeBattery>();
  context_->battery = battery_;
  context_->preferences = std::make_shared<JsonFilePreferences>(context_->home / "preferences.json");
  device_ = std::make_shared<FakeDevice>();
  context_->device = device_;
  location_ = std::make_shared<SimulatedLocationSource>(context_->mainLoop);
  context_->locationSource = location_;
  // Tests talk to servers on loopback, so the real client serves them.
  context_->http = std::make_shared<CurlHttpClient>();
  install(context_);
}

TestContext::~TestContext() {
  settle(std::chrono::seconds(30));
  install(previous_);
  std::error_code ignored;
  std::filesystem::remove_all(context_->home, ignored);
}

bool TestContext::settle(std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    context_->mainLoop->runPending();
    if (context_->workers->active() == 0 && !context_->mainLoop->hasDueWork()) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    if (context_->workers->active() > 0) {
      // A worker that has just posted its answer (already run above) is
      // about to count itself done: a short look saves a whole wait.
      std::this_thread::sleep_for(std::chrono::microseconds(20));
      if (context_->workers->active() == 0) continue;
    }
    context_->mainLoop->waitForWork(std::chrono::milliseconds(2));
  }
}

}  // namespace platform::testing
