/*
 * Tests BackgroundWork, which runs a job away from the main loop and delivers its result or
 * failure through callbacks tied to a ScreenLifetime. It also tests ScreenLifetime itself: its
 * timers, observers and end actions all stop when it is destroyed. Gate holds a worker until the
 * test releases it, which fixes the order in which jobs finish.
 */
#include "screens/common/BackgroundWork.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <stdexcept>

#include "platform/testing/TestContext.h"
#include "screens/common/ScreenLifetime.h"
#include "ui/NotificationCenter.h"

namespace wandora {
namespace {

// A gate a worker waits at until the test opens it.
struct Gate {
  std::mutex mutex;
  std::condition_variable opened;
  // Guarded by the mutex; the wait predicate reads it, so a release that comes before wait still
  // lets the worker through.
  bool open = false;
  void wait() {
    std::unique_lock lock(mutex);
    opened.wait(lock, [&] { return open; });
  }
  void release() {
    std::lock_guard lock(mutex);
    open = true;
    opened.notify_all();
  }
};

TEST(BackgroundWorkTest, AnOlderAnswerArrivingLastIsDroppedAndAGoneScreenGetsNothing) {
  platform::testing::TestContext test;
  ScreenLifetime lifetime;
  BackgroundWork search(lifetime);
  std::vector<std::string> shown;
  Gate slow;
  // This job blocks at the gate, so it finishes after the second run.
  search.run(
      [&slow] {
        slow.wait();  // the first search is the slow one
        return std::string("first");
      },
      [&](std::string found) { shown.push_back(found); });
  search.run([] { return std::string("second"); }, [&](std::string found) { shown.push_back(found); });
  // Jobs are still outstanding here, so the work reports itself busy.
  EXPECT_TRUE(search.busy());
  // Let the second finish, then the first.
  while (shown.empty())
    test.loop().runPending();
  slow.release();
  ASSERT_TRUE(test.settle());
  // The first answer arrives last but belongs to the older run, so it is dropped.
  EXPECT_EQ(shown, (std::vector<std::string>{"second"}));
  EXPECT_FALSE(search.busy());

  // A failure reaches the screen as a failure, not as a result.
  bool failed = false;
  // A throwing job calls the third callback and never the result callback.
  search.run([]() -> int { throw std::runtime_error("server down"); }, [&](int) { shown.push_back("?"); },
             [&] { failed = true; });
  ASSERT_TRUE(test.settle());
  EXPECT_TRUE(failed);

  // The screen goes while its request runs: the answer is dropped.
  Gate held;
  bool delivered = false;
  {
    // The lifetime and the work are destroyed before the gate opens, so the answer finds its
    // screen gone.
    ScreenLifetime gone;
    BackgroundWork work(gone);
    work.run(
        [&held] {
          held.wait();
          return 1;
        },
        [&](int) { delivered = true; });
  }
  held.release();
  ASSERT_TRUE(test.settle());
  EXPECT_FALSE(delivered);
}

TEST(ScreenLifetimeTest, TimersObserversAndReleasesEndWithTheScreen) {
  platform::testing::TestContext test;
  auto& center = ui::NotificationCenter::defaultCenter();
  int fired = 0, ticks = 0, heard = 0;
  std::vector<std::string> released;
  {
    ScreenLifetime lifetime;
    lifetime.after(1.0, [&] { ++fired; });
    // The handle returned by after lets this timer be cancelled before it fires.
    const auto cancelled = lifetime.after(1.0, [&] { fired += 100; });
    lifetime.every(0.5, [&] { ++ticks; });
    lifetime.observe("ShowTab", [&](const ui::Notification&) { ++heard; });
    lifetime.onEnd([&] { released.push_back("location"); });
    lifetime.onEnd([&] { released.push_back("player"); });
    lifetime.cancel(cancelled);
    // After 1.2 seconds, the one-second timer has fired once and the half-second timer twice (at
    // 0.5 and 1.0).
    test.loop().advance(test.clock(), 1.2);
    center.post("ShowTab");
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(heard, 1);
  }
  test.loop().advance(test.clock(), 3);
  center.post("ShowTab");
  EXPECT_EQ(ticks, 2) << "the repeating timer ended with the screen";
  EXPECT_EQ(heard, 1) << "the observer ended with the screen";
  // End actions run in reverse order of registration, so the later onEnd runs first.
  EXPECT_EQ(released, (std::vector<std::string>{"player", "location"})) << "undone in reverse order";
  EXPECT_EQ(center.observerCount("ShowTab"), 0u);
}

}  // namespace
}  // namespace wandora
