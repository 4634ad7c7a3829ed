#include <gtest/gtest.h>

#include <condition_variable>
#include <memory>
#include <mutex>

#include "packages/CityDownload.h"
#include "platform/OperationQueue.h"
#include "platform/testing/TestContext.h"
#include "screens/downloads/DownloadsServices.h"

namespace wandora::testing {
namespace {

// A download blocked until released whatever its cancellation, like one
// waiting for the package name or installing: cancelled, it stays listed
// in the queue until it winds down.
class BlockedDownload : public CityDownload {
 public:
  using CityDownload::CityDownload;
  void main() override {
    std::unique_lock lock(mutex_);
    started_ = true;
    changed_.notify_all();
    changed_.wait(lock, [this] { return open_; });
  }
  void waitUntilStarted() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return started_; });
  }
  void release() {
    std::lock_guard lock(mutex_);
    open_ = true;
    changed_.notify_all();
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  bool started_ = false;
  bool open_ = false;
};

TEST(DownloadsServicesTest, PauseAfterARestartCancelsTheNewDownloadToo) {
  platform::testing::TestContext test;
  auto queue = std::make_shared<platform::OperationQueue>(test.context().workers, 1);
  test.context().services[CityDownload::kApplicationQueueService] = queue;
  auto cancel = DownloadsServices::defaults().cancelDownload;

  auto first = std::make_shared<BlockedDownload>(7);
  auto other = CityDownload::initWithCityId(8);
  queue->addOperation(first);
  queue->addOperation(other);
  first->waitUntilStarted();
  // Pause: the running download is cancelled but winds down slowly.
  EXPECT_TRUE(cancel(7));
  EXPECT_TRUE(first->isCancelled());
  // Start again, then pause again.
  auto second = CityDownload::initWithCityId(7);
  queue->addOperation(second);
  ASSERT_EQ(queue->operationCount(), 3u);
  EXPECT_TRUE(cancel(7));
  EXPECT_TRUE(second->isCancelled());
  EXPECT_FALSE(other->isCancelled());
  // Nothing of the city is left to cancel.
  EXPECT_FALSE(cancel(7));

  queue->cancelAll();
  first->release();
  queue->waitUntilAllOperationsAreFinished();
}

}  // namespace
}  // namespace wandora::testing
