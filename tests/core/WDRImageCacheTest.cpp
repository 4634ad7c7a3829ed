#include "core/WDRImageCache.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>
#include <vector>

#include "core/WDRSysConfig.h"
#include "platform/testing/TestContext.h"
#include "testing/LocalHttpServer.h"

namespace wandora {
namespace {

namespace fs = std::filesystem;
using testing::LocalHttpServer;

platform::Bitmap solid(int w, int h) {
  platform::Bitmap bitmap;
  bitmap.width = w;
  bitmap.height = h;
  bitmap.rgba.assign(static_cast<std::size_t>(w) * h * 4, 200);
  return bitmap;
}

std::string pngText(int w, int h) {
  auto bytes = platform::encodePng(solid(w, h));
  return {bytes.begin(), bytes.end()};
}

// An image server that counts its requests and serves a small PNG under
// /dimg/ (whole or, for Range requests, the rest). Under /gated/ it sends
// the first half of the PNG and the rest only once the test opened the gate.
struct ImageServerFixture : ::testing::Test {
  platform::testing::TestContext test;
  // Before the server, which stops (waiting for its handlers) first.
  std::mutex gate;
  bool gateClosed = false;
  std::atomic<int> halvesSent{0};
  LocalHttpServer server;
  std::atomic<int> requests{0};
  std::string png = pngText(4, 3);

  ImageServerFixture() {
    server.server().Get(R"(/dimg/.*)", [this](const httplib::Request& req, httplib::Response& res) {
      ++requests;
      if (req.path.find("missing") != std::string::npos) {
        res.status = 404;
        return;
      }
      res.set_content(png, "image/png");
    });
    server.server().Get(R"(/gated/.*)", [this](const httplib::Request&, httplib::Response& res) {
      res.set_content_provider(png.size(), "image/png",
                               [this](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                 const std::size_t half = png.size() / 2;
                                 if (offset < half) {
                                   const bool sent = sink.write(png.data(), half);
                                   ++halvesSent;
                                   return sent;
                                 }
                                 std::lock_guard wait(gate);
                                 return sink.write(png.data() + offset, png.size() - offset);
                               });
    });
    test.context().configOverrides[WDRSysConfig::kWebDimgKey] = server.url("/dimg/");
    fs::create_directories(WDRSysConfig::getImageForderPath());
  }
  ~ImageServerFixture() override { openGate(); }

  void closeGate() {
    gate.lock();
    gateClosed = true;
  }
  void openGate() {
    if (gateClosed) gate.unlock();
    gateClosed = false;
  }
  // Waits until the server sent the first half of a gated picture.
  bool halfSent() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (halvesSent == 0 && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    return halvesSent > 0;
  }
};

TEST_F(ImageServerFixture, CachedFileIsUsedWithoutNetworkEvenOffline) {
  auto file = *WDRSysConfig::getImagePath("city/hz.png");
  std::ofstream(file, std::ios::binary) << png;
  test.reachability().setReachable(false);
  EXPECT_EQ(WDRImageCache::imageWithURL("city/hz.png", std::nullopt), CachedPicture::inFile(file));
  auto plan = WDRImageCache::plan(server.url("/dimg/other/hz.png"), WDRImageCache::Key::Ordinary);
  EXPECT_EQ(plan.action, WDRImageCache::Plan::Action::ShowCached);
  EXPECT_EQ(requests, 0);
}

TEST_F(ImageServerFixture, OfflineAndMissingGivesThePlaceholderOfItsKind) {
  test.reachability().setReachable(false);
  EXPECT_EQ(WDRImageCache::imageWithURL("a/b.jpg", "default.png"), CachedPicture::resource("img_none.jpg"));
  EXPECT_EQ(WDRImageCache::plan(server.url("/dimg/x.png"), WDRImageCache::Key::Ordinary).picture,
            CachedPicture::resource("img_none.jpg"));
  EXPECT_EQ(WDRImageCache::plan(server.url("/dimg/x.png"), WDRImageCache::Key::Microblog).picture,
            CachedPicture::resource("img_none_list.jpg"));
  EXPECT_EQ(requests, 0);
}

TEST_F(ImageServerFixture, NullPathNeverTouchesTheNetwork) {
  EXPECT_EQ(WDRImageCache::imageWithURL(std::nullopt, "x.png"), CachedPicture::resource("img_none.jpg"));
  EXPECT_EQ(requests, 0);
}

TEST_F(ImageServerFixture, DownloadsOnceAndSharesFilesByLastPathComponent) {
  auto first = WDRImageCache::imageWithURL("spots/1/pic.png", std::nullopt);
  ASSERT_FALSE(first.file.empty());
  EXPECT_EQ(fs::path(first.file).filename(), "pic.png");
  EXPECT_FALSE(fs::exists(first.file + ".tmp"));
  auto second = WDRImageCache::imageWithURL("notes/9/pic.png", std::nullopt);
  EXPECT_EQ(second, first);
  EXPECT_EQ(requests, 1);
}

TEST_F(ImageServerFixture, FailedOrInvalidDownloadAnswersTheDefault) {
  EXPECT_EQ(WDRImageCache::imageWithURL("missing/m.png", "dflt.png"), CachedPicture::resource("dflt.png"));
  EXPECT_EQ(WDRImageCache::imageWithURL("missing/n.png", std::nullopt), CachedPicture{});
  EXPECT_FALSE(fs::exists(*WDRSysConfig::getImagePath("m.png")));
  test.context().configOverrides[WDRSysConfig::kWebDimgKey] = "not an address/";
  EXPECT_EQ(WDRImageCache::imageWithURL("a/b c.png", "dflt.png"), CachedPicture::resource("dflt.png"));
}

// Behind a hotel's Wi-Fi login every address answers with the login page and
// 200: it is not shown, not kept, the caller learns why, and the picture is
// fetched once the network answers properly.
TEST_F(ImageServerFixture, ALoginPageSentInPlaceOfAPictureIsNeitherShownNorKept) {
  std::atomic<bool> portal{true};
  server.server().Get(R"(/wifi/.*)", [&](const httplib::Request&, httplib::Response& res) {
    if (portal) {
      res.set_content("<html><head><title>WLAN Login</title></head><body>登录</body></html>", "text/html");
    } else {
      res.set_content(png, "image/png");
    }
  });
  const std::string url = server.url("/wifi/city/hz.png");
  const auto file = *WDRImageCache::cacheFile(url, WDRImageCache::Key::Ordinary);
  std::vector<std::pair<CachedPicture, platform::DownloadFailure>> told;
  auto ask = [&] {
    WDRImageCache::download(
        url, WDRImageCache::Key::Ordinary,
        WDRImageCache::Completion([&](const CachedPicture& picture, platform::DownloadFailure failure) {
          told.emplace_back(picture, failure);
        }));
    test.settle();
  };
  ask();
  ASSERT_EQ(told.size(), 1u);
  EXPECT_TRUE(told[0].first.empty());
  EXPECT_EQ(told[0].second, platform::DownloadFailure::kUnexpectedContent);
  EXPECT_FALSE(fs::exists(file));
  EXPECT_FALSE(fs::exists(file + ".tmp"));
  // The synchronous look-up answers its default and keeps nothing either.
  test.context().configOverrides[WDRSysConfig::kWebDimgKey] = server.url("/wifi/");
  EXPECT_EQ(WDRImageCache::imageWithURL("city/hz.png", "dflt.png"), CachedPicture::resource("dflt.png"));
  EXPECT_FALSE(fs::exists(file));

  portal = false;
  EXPECT_EQ(WDRImageCache::plan(url, WDRImageCache::Key::Ordinary).action,
            WDRImageCache::Plan::Action::Download);
  ask();
  ASSERT_EQ(told.size(), 2u);
  EXPECT_EQ(told[1].first, CachedPicture::inFile(file));
  EXPECT_EQ(told[1].second, platform::DownloadFailure::kNone);
}

// What older versions kept under a picture's name (a login page, the empty
// file of a full disk) is removed when the picture is about to be shown, and
// fetched again.
TEST_F(ImageServerFixture, ACachedFileThatIsNoPictureIsRemovedAndFetchedAgain) {
  const auto page = *WDRSysConfig::getImagePath("city/hz.png");
  const auto empty = *WDRSysConfig::getImagePath("city/xh.png");
  std::ofstream(page, std::ios::binary) << "<html><head><title>WLAN Login</title></head></html>";
  std::ofstream(empty, std::ios::binary).flush();
  const auto plan = WDRImageCache::plan(server.url("/dimg/city/hz.png"), WDRImageCache::Key::Ordinary);
  EXPECT_EQ(plan.action, WDRImageCache::Plan::Action::Download);
  EXPECT_FALSE(fs::exists(page));
  EXPECT_EQ(WDRImageCache::imageWithURL("city/xh.png", std::nullopt), CachedPicture::inFile(empty));
  std::ifstream in(empty, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), png);
  EXPECT_EQ(requests, 1);
}

TEST_F(ImageServerFixture, PartialTmpFileIsResumedUnderItsValidatorNotTakenForAPicture) {
  // The server library answers Range requests itself (206 with the rest);
  // like a real server it ignores the range when If-Range names another version.
  std::string range, ifRange;
  server.server().Get("/part/big.png", [&](const httplib::Request& req, httplib::Response& res) {
    range = req.get_header_value("Range");
    ifRange = req.get_header_value("If-Range");
    res.set_header("ETag", "\"v1\"");
    if (ifRange != "\"v1\"") const_cast<httplib::Request&>(req).ranges.clear();
    res.set_content(png, "image/png");
  });
  auto file = *WDRImageCache::cacheFile(server.url("/part/big.png"), WDRImageCache::Key::Ordinary);
  std::ofstream(file + ".tmp", std::ios::binary) << png.substr(0, 10);
  std::ofstream(platform::validatorFile(file), std::ios::binary) << "\"v1\"\n";
  EXPECT_EQ(WDRImageCache::plan(server.url("/part/big.png"), WDRImageCache::Key::Ordinary).action,
            WDRImageCache::Plan::Action::Download);
  CachedPicture delivered;
  bool done = false;
  WDRImageCache::download(server.url("/part/big.png"), WDRImageCache::Key::Ordinary,
                          [&](const CachedPicture& p) {
                            delivered = p;
                            done = true;
                          });
  test.settle();
  ASSERT_TRUE(done);
  EXPECT_EQ(delivered, CachedPicture::inFile(file));
  std::ifstream in(file, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), png);
  EXPECT_EQ(range, "bytes=10-");
  EXPECT_EQ(ifRange, "\"v1\"");
  EXPECT_FALSE(fs::exists(platform::validatorFile(file)));
}

// Views that ask for the same picture while it downloads share one transfer
// (two transfers appending to one ".tmp" gave corrupt pictures) and are all
// told when it ends.
TEST_F(ImageServerFixture, ViewsAskingForOnePictureShareOneTransfer) {
  std::atomic<int> slowRequests{0};
  server.server().Get("/slow/thumb.png", [&](const httplib::Request&, httplib::Response& res) {
    ++slowRequests;
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    res.set_content(png, "image/png");
  });
  const std::string url = server.url("/slow/thumb.png");
  std::vector<CachedPicture> delivered;
  for (int view = 0; view < 3; ++view)
    WDRImageCache::download(url, WDRImageCache::Key::Ordinary,
                            [&](const CachedPicture& p) { delivered.push_back(p); });
  // A synchronous look-up of the same file on a worker waits for the transfer too.
  CachedPicture looked;
  test.context().configOverrides[WDRSysConfig::kWebDimgKey] = server.url("/slow/");
  std::thread worker([&] { looked = WDRImageCache::imageWithURL("thumb.png", std::nullopt); });
  test.settle();
  worker.join();
  const auto file = *WDRImageCache::cacheFile(url, WDRImageCache::Key::Ordinary);
  ASSERT_EQ(delivered.size(), 3u);
  for (const auto& picture : delivered)
    EXPECT_EQ(picture, CachedPicture::inFile(file));
  EXPECT_EQ(looked, CachedPicture::inFile(file));
  EXPECT_EQ(slowRequests, 1);
  std::ifstream in(file, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), png);
}

// A view that stops waiting (a reused row or page) leaves the transfer to the
// others waiting for the same picture.
TEST_F(ImageServerFixture, AViewThatStopsWaitingLeavesThePictureToTheOthers) {
  const std::string url = server.url("/gated/shared.png");
  const auto file = *WDRImageCache::cacheFile(url, WDRImageCache::Key::Ordinary);
  closeGate();
  int firstCalls = 0;
  std::vector<CachedPicture> second;
  auto first =
      WDRImageCache::download(url, WDRImageCache::Key::Ordinary, [&](const CachedPicture&) { ++firstCalls; });
  WDRImageCache::download(url, WDRImageCache::Key::Ordinary,
                          [&](const CachedPicture& p) { second.push_back(p); });
  ASSERT_TRUE(halfSent());
  WDRImageCache::cancel(first);
  openGate();
  test.settle();
  EXPECT_EQ(firstCalls, 0);
  ASSERT_EQ(second.size(), 1u);
  EXPECT_EQ(second[0], CachedPicture::inFile(file));
}

// When the last view stops waiting the transfer stops; a request right after
// (a page paged out and back) starts a transfer of its own, which waits for
// the stopped one to let go of the file and brings the whole picture.
TEST_F(ImageServerFixture, ARequestAfterTheLastViewStoppedWaitingGetsTheWholePicture) {
  const std::string url = server.url("/gated/again.png");
  const auto file = *WDRImageCache::cacheFile(url, WDRImageCache::Key::Ordinary);
  closeGate();
  int cancelledCalls = 0;
  std::vector<CachedPicture> delivered;
  auto only = WDRImageCache::download(url, WDRImageCache::Key::Ordinary,
                                      [&](const CachedPicture&) { ++cancelledCalls; });
  ASSERT_TRUE(halfSent());
  WDRImageCache::cancel(only);
  WDRImageCache::download(url, WDRImageCache::Key::Ordinary,
                          [&](const CachedPicture& p) { delivered.push_back(p); });
  openGate();
  test.settle();
  EXPECT_EQ(cancelledCalls, 0);
  ASSERT_EQ(delivered.size(), 1u);
  EXPECT_EQ(delivered[0], CachedPicture::inFile(file));
  std::ifstream in(file, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), png);
}

TEST_F(ImageServerFixture, MicroblogKeyIsTheWholeAddress) {
  const std::string url = "http://wb.example/a/1.jpg";
  auto file = WDRImageCache::cacheFile(url, WDRImageCache::Key::Microblog);
  ASSERT_TRUE(file);
  EXPECT_EQ(fs::path(*file).filename(), "__wb_example_a_1_jpg.png");
  EXPECT_EQ(fs::path(*WDRImageCache::cacheFile(url, WDRImageCache::Key::Ordinary)).filename(), "1.jpg");
}

TEST(WDRImageCacheShapes, CustomImgKeepsWithin320) {
  struct Case {
    int w, h, ew, eh;
  } cases[] = {{640, 480, 320, 240}, {200, 300, 200, 300}, {400, 1000, 128, 320}, {0, 5, 0, 5}};
  for (const auto& c : cases) {
    auto out = WDRImageCache::customImg(solid(c.w, c.h));
    EXPECT_EQ(out.width, c.ew) << c.w << "x" << c.h;
    EXPECT_EQ(out.height, c.eh) << c.w << "x" << c.h;
  }
}

TEST(WDRImageCacheShapes, TransformGivesExactlyTheSize) {
  auto out = WDRImageCache::transformWidth(solid(50, 20), 36, 36);
  EXPECT_EQ(out.width, 36);
  EXPECT_EQ(out.height, 36);
  EXPECT_EQ(out.rgba.size(), 36u * 36u * 4u);
  EXPECT_EQ(out.rgba[0], 200);
}

TEST(WDRImageCacheShapes, AddressValidity) {
  EXPECT_TRUE(WDRImageCache::isValidURL("http://h/x.png"));
  EXPECT_TRUE(WDRImageCache::isValidURL("https://h:8/x.png?a=1"));
  EXPECT_FALSE(WDRImageCache::isValidURL("h/x.png"));
  EXPECT_FALSE(WDRImageCache::isValidURL("http:///x.png"));
  EXPECT_FALSE(WDRImageCache::isValidURL("http://h/a b.png"));
  EXPECT_FALSE(WDRImageCache::isValidURL("http://h/图.png"));
}

}  // namespace
}  // namespace wandora
