#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <vector>

#include "platform/OperationQueue.h"
#include "platform/testing/TestContext.h"

namespace platform {
namespace {

// An operation that runs until released, recording when it ran.
class GateOperation : public Operation {
 public:
  explicit GateOperation(std::vector<int>* log, std::mutex* logMutex, int id)
      : log_(log), logMutex_(logMutex), id_(id) {}
  void main() override {
    {
      std::lock_guard lock(*logMutex_);
      log_->push_back(id_);
    }
    std::unique_lock lock(mutex_);
    released_.wait(lock, [this] { return open_ || isCancelled(); });
  }
  void release() {
    std::lock_guard lock(mutex_);
    open_ = true;
    released_.notify_all();
  }
  void cancel() override {
    Operation::cancel();
    std::lock_guard lock(mutex_);
    released_.notify_all();
  }

 private:
  std::vector<int>* log_;
  std::mutex* logMutex_;
  int id_;
  std::mutex mutex_;
  std::condition_variable released_;
  bool open_ = false;
};

bool waitFor(const std::function<bool()>& condition) {
  for (int i = 0; i < 2000; ++i) {
    if (condition()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return false;
}

TEST(OperationQueueTest, RunsInOrderWithinMaxConcurrency) {
  testing::TestContext test;
  OperationQueue queue(test.context().workers, 1);
  std::vector<int> started;
  std::mutex startedMutex;
  std::vector<std::shared_ptr<GateOperation>> ops;
  for (int i = 0; i < 3; ++i) {
    ops.push_back(std::make_shared<GateOperation>(&started, &startedMutex, i));
    queue.addOperation(ops.back());
  }
  ASSERT_TRUE(waitFor([&] {
    std::lock_guard lock(startedMutex);
    return started.size() == 1;
  }));
  EXPECT_EQ(queue.operations().size(), 3u);
  EXPECT_EQ(queue.operations()[1], ops[1]);
  EXPECT_FALSE(ops[1]->isExecuting());
  for (auto& op : ops) op->release();
  queue.waitUntilAllOperationsAreFinished();
  EXPECT_EQ(started, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(queue.operationCount(), 0u);
}

TEST(OperationQueueTest, CancelOneWaitingOperationSkipsIt) {
  testing::TestContext test;
  OperationQueue queue(test.context().workers, 1);
  std::vector<int> started;
  std::mutex startedMutex;
  auto first = std::make_shared<GateOperation>(&started, &startedMutex, 1);
  auto second = std::make_shared<GateOperation>(&started, &startedMutex, 2);
  auto third = std::make_shared<GateOperation>(&started, &startedMutex, 3);
  queue.addOperation(first);
  queue.addOperation(second);
  queue.addOperation(third);
  second->cancel();
  first->release();
  third->release();
  queue.waitUntilAllOperationsAreFinished();
  EXPECT_EQ(started, (std::vector<int>{1, 3}));
  EXPECT_TRUE(second->isFinished());
}

TEST(OperationQueueTest, CancelAllStopsRunningAndWaiting) {
  testing::TestContext test;
  OperationQueue queue(test.context().workers, 2);
  std::vector<int> started;
  std::mutex startedMutex;
  std::vector<std::shared_ptr<GateOperation>> ops;
  for (int i = 0; i < 5; ++i) {
    ops.push_back(std::make_shared<GateOperation>(&started, &startedMutex, i));
    queue.addOperation(ops.back());
  }
  ASSERT_TRUE(waitFor([&] {
    std::lock_guard lock(startedMutex);
    return started.size() == 2;
  }));
  queue.cancelAll();
  queue.waitUntilAllOperationsAreFinished();
  EXPECT_EQ(started.size(), 2u);
  for (auto& op : ops) {
    EXPECT_TRUE(op->isCancelled());
    EXPECT_TRUE(op->isFinished());
  }
  EXPECT_TRUE(test.context().workers->waitIdle(std::chrono::seconds(5)));
}

TEST(OperationQueueTest, BlockOperationsAndSettleSeeTheQueueAsWork) {
  testing::TestContext test;
  OperationQueue queue(test.context().workers, 1);
  std::atomic<int> total{0};
  for (int i = 1; i <= 10; ++i) {
    queue.addOperation([&, i](Operation&) { total += i; });
  }
  EXPECT_TRUE(test.settle());
  EXPECT_EQ(total.load(), 55);
  EXPECT_TRUE(queue.isIdle());
}

}  // namespace
}  // namespace platform
