/*
 * Tests setImageWithURL and setWBImageWithURL against a local HTTP server. A view given a second
 * URL keeps only that picture, even when the first download finishes later. Downloads are cached
 * by file name in the image folder. With no network, each function shows its own placeholder.
 */
#include "screens/common/ImageBinding.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>

#include "core/WDRSysConfig.h"
#include "platform/testing/TestContext.h"
#include "testing/LocalHttpServer.h"

namespace wandora {
namespace {

// A 2 x 2 RGBA bitmap needs 16 bytes; all are set to 90 and encoded as a PNG body.
std::string png() {
  platform::Bitmap bitmap;
  bitmap.width = 2;
  bitmap.height = 2;
  bitmap.rgba.assign(16, 90);
  auto bytes = platform::encodePng(bitmap);
  return {bytes.begin(), bytes.end()};
}

TEST(ImageBindingTest, AReusedViewKeepsOnlyItsLatestPicture) {
  platform::testing::TestContext test;
  std::filesystem::create_directories(WDRSysConfig::getImageForderPath());
  testing::LocalHttpServer server;
  // The first picture is slow: it completes after the view moved on.
  std::mutex gate;
  // Locked by the test thread, so the slow handler blocks at its lock_guard until the unlock that
  // follows the second picture's arrival.
  gate.lock();
  const std::string body = png();
  server.server().Get("/slow/first.png", [&](const httplib::Request&, httplib::Response& res) {
    std::lock_guard wait(gate);
    res.set_content(body, "image/png");
  });
  server.server().Get("/fast/second.png", [&](const httplib::Request&, httplib::Response& res) {
    res.set_content(body, "image/png");
  });
  auto view = std::make_shared<ui::ImageView>();
  // The placeholder is shown at once, while the download is pending.
  setImageWithURL(view, server.url("/slow/first.png"), ui::Image::named("placeholder.png"));
  EXPECT_EQ(view->image().resourceName, "placeholder.png");
  setImageWithURL(view, server.url("/fast/second.png"));
  // Let the second picture arrive while the first is still held back.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  // Results are delivered through the main loop, so it is pumped until a file appears or ten
  // seconds pass.
  while (view->image().file.empty() && std::chrono::steady_clock::now() < deadline) {
    test.loop().runPending();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  EXPECT_EQ(std::filesystem::path(view->image().file).filename(), "second.png");
  gate.unlock();
  test.settle();
  // The first download has now finished, yet the view still shows the second picture.
  EXPECT_EQ(std::filesystem::path(view->image().file).filename(), "second.png");
  // Both pictures are cached; the earlier one is shown at once next time.
  EXPECT_TRUE(std::filesystem::exists(*WDRSysConfig::getImagePath("first.png")));
  auto again = std::make_shared<ui::ImageView>();
  // No handler serves this path, so a picture named first.png can only come from the cache, and it
  // is shown without settling.
  setImageWithURL(again, server.url("/other/first.png"));
  EXPECT_EQ(std::filesystem::path(again->image().file).filename(), "first.png");
}

TEST(ImageBindingTest, OfflinePlaceholdersOfBothKinds) {
  platform::testing::TestContext test;
  // With the network unreachable, no request is made.
  test.reachability().setReachable(false);
  auto view = std::make_shared<ui::ImageView>();
  setImageWithURL(view, "http://h/a.png");
  EXPECT_EQ(view->image().resourceName, "img_none.jpg");
  setWBImageWithURL(view, "http://h/b.png");
  EXPECT_EQ(view->image().resourceName, "img_none_list.jpg");
}

}  // namespace
}  // namespace wandora
