#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "platform/MainLoop.h"
#include "platform/testing/TestContext.h"

namespace platform {
namespace {

TEST(MainLoopTest, PostedTasksRunInOrderOnlyWhenPumped) {
  testing::TestContext test;
  std::vector<int> order;
  test.loop().post([&] { order.push_back(1); });
  test.loop().post([&] { order.push_back(2); });
  EXPECT_TRUE(order.empty());
  EXPECT_EQ(test.loop().runPending(), 2u);
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST(MainLoopTest, TaskPostedDuringPumpWaitsForNextRound) {
  testing::TestContext test;
  int runs = 0;
  test.loop().post([&] {
    ++runs;
    test.loop().post([&] { ++runs; });
  });
  test.loop().runPending();
  EXPECT_EQ(runs, 1);
  test.loop().runPending();
  EXPECT_EQ(runs, 2);
}

TEST(MainLoopTest, PostAndWaitRunsInlineOnInterfaceThread) {
  testing::TestContext test;
  bool ran = false;
  test.loop().postAndWait([&] { ran = true; });
  EXPECT_TRUE(ran);
}

TEST(MainLoopTest, PostAndWaitFromWorkerBlocksUntilInterfaceThreadRanIt) {
  testing::TestContext test;
  std::atomic<bool> handed{false};
  std::atomic<bool> workerContinued{false};
  std::thread::id ranOn;
  std::thread worker([&] {
    test.loop().postAndWait([&] {
      ranOn = std::this_thread::get_id();
      handed = true;
    });
    workerContinued = true;
  });
  // The worker cannot go on before the interface thread ran the task.
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_FALSE(workerContinued.load());
  while (!handed) {
    test.loop().waitForWork(std::chrono::milliseconds(5));
    test.loop().runPending();
  }
  worker.join();
  EXPECT_TRUE(workerContinued.load());
  EXPECT_EQ(ranOn, std::this_thread::get_id());
}

TEST(MainLoopTest, PostAndWaitPassesExceptionsToTheWorker) {
  testing::TestContext test;
  std::atomic<bool> caught{false};
  test.context().workers->detach([&] {
    try {
      test.loop().postAndWait([] { throw std::runtime_error("boom"); });
    } catch (const std::runtime_error&) {
      caught = true;
    }
  });
  EXPECT_TRUE(test.settle());
  EXPECT_TRUE(caught.load());
}

TEST(MainLoopTest, TimersFireAtTheirTimeWithManualClock) {
  testing::TestContext test;
  std::vector<std::string> fired;
  test.loop().addTimer(2.0, [&] { fired.push_back("once@2"); });
  auto repeating = test.loop().addTimer(1.0, [&] { fired.push_back("tick"); }, true);
  test.loop().advance(test.clock(), 0.5);
  EXPECT_TRUE(fired.empty());
  test.loop().advance(test.clock(), 2.0);  // t = 2.5: tick at 1, then once and tick at 2
  // Timers due at the same moment fire in the order they were made.
  EXPECT_EQ(fired, (std::vector<std::string>{"tick", "once@2", "tick"}));
  test.loop().cancelTimer(repeating);
  test.loop().advance(test.clock(), 5.0);
  EXPECT_EQ(fired.size(), 3u);
  EXPECT_EQ(test.loop().timerCount(), 0u);
}

TEST(MainLoopTest, TimerCancelledByEarlierTimerDoesNotFire) {
  testing::TestContext test;
  MainLoop::TimerId second = 0;
  bool secondFired = false;
  test.loop().addTimer(1.0, [&] { test.loop().cancelTimer(second); });
  second = test.loop().addTimer(1.5, [&] { secondFired = true; });
  test.loop().advance(test.clock(), 2.0);
  EXPECT_FALSE(secondFired);
}

TEST(MainLoopTest, RealLoopRunsUntilQuit) {
  auto clock = std::make_shared<RealClock>();
  MainLoop loop(clock);
  int ticks = 0;
  loop.addTimer(0.005, [&] {
    if (++ticks == 3) loop.quit();
  }, true);
  std::thread([&] { loop.post([] {}); }).join();
  loop.run();
  EXPECT_EQ(ticks, 3);
}

}  // namespace
}  // namespace platform
