#include "platform/Quit.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "platform/HttpClient.h"
#include "platform/Log.h"
#include "platform/testing/TestContext.h"
#include "testing/LocalHttpServer.h"

namespace platform {
namespace {

using wandora::testing::LocalHttpServer;

// A server that holds every request until the test lets it go (a slow guide
// server), and the quit switch reset after each test.
class QuitTest : public ::testing::Test {
 protected:
  QuitTest() {
    server_.server().Get("/held", [this](const httplib::Request&, httplib::Response& res) {
      ++arrived_;
      while (!released_)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      res.set_content("late", "text/plain");
    });
  }
  ~QuitTest() override {
    released_ = true;
    allowTransfers();
    openLog();
  }

  void waitUntilArrived(int count) {
    while (arrived_ < count)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }

  testing::TestContext test_;
  LocalHttpServer server_;
  std::atomic<bool> released_{false};
  std::atomic<int> arrived_{0};
};

TEST_F(QuitTest, AbortEndsRunningRequestsAndDownloadsAndRefusesNewOnes) {
  HttpResponse response;
  DownloadResult download;
  std::thread request([&] { response = http().get(server_.url("/held"), 30); });
  std::thread transfer([&] {
    DownloadRequest to;
    to.url = server_.url("/held");
    to.destination = test_.home() / "pic.png";
    download = http().download(to, {}, nullptr);
  });
  waitUntilArrived(2);
  abortAllTransfers();
  request.join();
  transfer.join();
  ASSERT_TRUE(response.error.has_value());
  EXPECT_NE(response.error->find("aborted"), std::string::npos);
  EXPECT_TRUE(download.cancelled);
  EXPECT_FALSE(download.ok);
  EXPECT_FALSE(std::filesystem::exists(test_.home() / "pic.png"));

  auto refused = http().get(server_.url("/held"), 30);
  EXPECT_TRUE(refused.error.has_value());
  EXPECT_EQ(arrived_, 2);
}

// A worker in a request that would block for good, and one that hands its
// result over to the interface thread and waits for it: quitting ends both
// and closes the log afterwards.
TEST_F(QuitTest, QuitEndsTransfersLetsWorkersHandOverAndClosesTheLog) {
  std::atomic<bool> handedOver{false};
  test_.context().workers->detach([&] {
    auto answer = http().get(server_.url("/held"), 30);
    test_.loop().postAndWait([&] { handedOver = !answer.success(); });
  });
  waitUntilArrived(1);
  auto outcome = quitApplication(test_.context(), std::chrono::seconds(10));
  EXPECT_TRUE(outcome.clean());
  EXPECT_TRUE(handedOver);
  EXPECT_EQ(log().level(), spdlog::level::off);
  LogCapture capture;
  log().error("after quit");
  EXPECT_FALSE(capture.contains("after quit"));
}

}  // namespace
}  // namespace platform
