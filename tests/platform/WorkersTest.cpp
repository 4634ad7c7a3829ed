#include "platform/Workers.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <stdexcept>
#include <thread>

#include "platform/WorkerThreads.h"

namespace platform {
namespace {

using namespace std::chrono_literals;

std::thread::id runOn(WorkerThreads& threads) {
  std::promise<std::thread::id> where;
  auto answer = where.get_future();
  threads.run([&where] { where.set_value(std::this_thread::get_id()); });
  EXPECT_EQ(answer.wait_for(5s), std::future_status::ready);
  return answer.get();
}

bool waitUntil(const std::function<bool()>& done) {
  const auto deadline = std::chrono::steady_clock::now() + 5s;
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(1ms);
  }
  return true;
}

// Every thread of earlier tests waits (none is still on its way back from a
// task), then all of them end.
void endEveryThread(WorkerThreads& threads) {
  ASSERT_TRUE(waitUntil([&] { return threads.waiting() == threads.threads(); }));
  ASSERT_TRUE(threads.endWaiting(5s));
  ASSERT_EQ(threads.threads(), 0u);
}

TEST(WorkerThreadsTest, ATaskAfterAnotherEndedRunsOnTheSameThread) {
  auto& threads = WorkerThreads::shared();
  endEveryThread(threads);
  const auto first = runOn(threads);
  ASSERT_TRUE(waitUntil([&] { return threads.waiting() == 1; }));
  const auto second = runOn(threads);
  EXPECT_EQ(first, second) << "the thread (and its database connection) is kept for the next task";
  EXPECT_NE(first, std::this_thread::get_id());
}

TEST(WorkerThreadsTest, TasksStartedTogetherNeverWaitForEachOther) {
  // Each task waits for all the others to have started: queued behind one
  // another on fewer threads they would not all start.
  constexpr int kTasks = 4;
  Workers workers;
  std::atomic<int> started{0}, met{0};
  for (int i = 0; i < kTasks; ++i) {
    workers.detach([&] {
      ++started;
      if (waitUntil([&] { return started.load() == kTasks; })) ++met;
    });
  }
  ASSERT_TRUE(workers.waitIdle(10s));
  EXPECT_EQ(met.load(), kTasks);
}

TEST(WorkerThreadsTest, WaitingThreadsEndOnRequestAndLaterTasksStillRun) {
  auto& threads = WorkerThreads::shared();
  runOn(threads);
  ASSERT_TRUE(waitUntil([&] { return threads.waiting() == threads.threads(); }));
  ASSERT_GE(threads.threads(), 1u);
  EXPECT_TRUE(threads.endWaiting(5s));
  EXPECT_EQ(threads.waiting(), 0u);
  EXPECT_EQ(threads.threads(), 0u);
  Workers workers;
  std::atomic<bool> ran{false};
  workers.detach([&] { ran = true; });
  ASSERT_TRUE(workers.waitIdle(5s));
  EXPECT_TRUE(ran.load());
}

TEST(WorkersTest, AFailingTaskIsCountedDone) {
  Workers workers;
  workers.detach([] { throw std::runtime_error("broken"); });
  ASSERT_TRUE(workers.waitIdle(5s));
  EXPECT_EQ(workers.active(), 0u);
}

}  // namespace
}  // namespace platform
