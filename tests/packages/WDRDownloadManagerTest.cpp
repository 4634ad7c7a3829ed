/*
 * Tests for WDRDownloadManager against a local HTTP server. SetUp serves a real JPEG, an HTML page
 * sent with status 200, a 404 page and a chunked reply with no length. It also points the
 * configured image base URL at that server. A Recorder delegate keeps every callback in order.
 * Each test starts a download, waits with test.settle() and then checks the recorded callbacks and
 * the image folder.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "PackageFixture.h"
#include "core/WDRSysConfig.h"
#include "packages/WDRDownloadManager.h"
#include "platform/Bitmap.h"
#include "platform/testing/TestContext.h"
#include "testing/LocalHttpServer.h"

namespace wandora {
namespace {

namespace fs = std::filesystem;

// Each delegate callback appends its argument, so tests can check both how many of each kind
// arrived and what they carried.
struct Recorder : WDRDownloadManagerDelegate {
  std::vector<double> progress;
  std::vector<std::string> finished, failed, invalid;
  void updateProgress(double f) override { progress.push_back(f); }
  void downloadFinished(const std::string& d) override { finished.push_back(d); }
  void downloadFailed(const std::string& e) override { failed.push_back(e); }
  void downloadManagerDataDownloadFailed(const std::string& r) override { invalid.push_back(r); }
};

class WDRDownloadManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Bitmap picture;
    picture.width = 120;
    picture.height = 90;
    // A solid 120x90 picture at 4 bytes per pixel, encoded to JPEG, gives the face route real
    // image bytes to compare the saved file against.
    picture.rgba.assign(120 * 90 * 4, 160);
    const auto bytes = platform::encodeJpeg(picture);
    face.assign(bytes.begin(), bytes.end());
    http.server().Get("/dimg/member/face.jpg", [this](const httplib::Request&, httplib::Response& res) {
      res.set_content(face, "image/jpeg");
    });
    // A Wi-Fi login page sent with 200 in place of the picture.
    http.server().Get("/dimg/member/portal.jpg", [](const httplib::Request&, httplib::Response& res) {
      res.set_content("<html><head><title>WLAN Login</title></head></html>", "text/html");
    });
    http.server().Get("/dimg/member/missing.jpg", [](const httplib::Request&, httplib::Response& res) {
      res.status = 404;
      res.set_content("<html>not found</html>", "text/html");
    });
    http.server().Get("/dimg/member/chunked.jpg", [](const httplib::Request&, httplib::Response& res) {
      // No content length is sent: the first call writes three bytes at offset 0, and the next
      // call, at offset 3, ends the body.
      res.set_chunked_content_provider("image/jpeg", [](std::size_t offset, httplib::DataSink& sink) {
        if (offset == 0)
          sink.write("abc", 3);
        else
          sink.done();
        return true;
      });
    });
    // With the image base set to /dimg/ on the local server, a relative path such as
    // member/face.jpg resolves to one of the routes above.
    test.context().configOverrides[WDRSysConfig::kWebDimgKey] = http.url("/dimg/");
    fs::create_directories(WDRSysConfig::getImageForderPath());
  }

  platform::testing::TestContext test;
  std::string face;
  testing::LocalHttpServer http;
  std::shared_ptr<Recorder> delegate = std::make_shared<Recorder>();
};

TEST_F(WDRDownloadManagerTest, ImageLandsUnderItsLastPathComponentOnlyWhenComplete) {
  auto manager = std::make_shared<WDRDownloadManager>(delegate);
  manager->imageDownload("member/face.jpg");
  ASSERT_TRUE(test.settle());
  const auto file = fs::path(WDRSysConfig::getImageForderPath()) / "face.jpg";
  EXPECT_EQ(delegate->finished, std::vector<std::string>{file.string()});
  EXPECT_EQ(testing::readFile(file), face);
  EXPECT_FALSE(fs::exists(file.string() + ".tmp"));
  ASSERT_FALSE(delegate->progress.empty());
  EXPECT_DOUBLE_EQ(delegate->progress.back(), 1.0);

  // Neither an absent nor an empty path may start a download, so the finished count stays at one.
  manager->imageDownload(std::nullopt);  // ignored
  manager->imageDownload(std::string());
  ASSERT_TRUE(test.settle());
  EXPECT_EQ(delegate->finished.size(), 1u);
}

TEST_F(WDRDownloadManagerTest, ErrorPagesAndUnknownLengthsAreReportedNotSaved) {
  auto missing = std::make_shared<WDRDownloadManager>(delegate);
  missing->imageDownload("member/missing.jpg");
  ASSERT_TRUE(test.settle());
  EXPECT_EQ(delegate->failed.size(), 1u);
  EXPECT_FALSE(fs::exists(fs::path(WDRSysConfig::getImageForderPath()) / "missing.jpg"));

  auto portal = std::make_shared<WDRDownloadManager>(delegate);
  portal->imageDownload("member/portal.jpg");
  ASSERT_TRUE(test.settle());
  EXPECT_EQ(delegate->failed.size(), 2u) << "a page in place of the picture is a failed download";
  EXPECT_FALSE(fs::exists(fs::path(WDRSysConfig::getImageForderPath()) / "portal.jpg"));

  auto chunked = std::make_shared<WDRDownloadManager>(delegate);
  chunked->imageDownload("member/chunked.jpg");
  ASSERT_TRUE(test.settle());
  // The chunked reply is reported through the invalid-data callback, with the full URL in
  // brackets.
  EXPECT_EQ(delegate->invalid,
            std::vector<std::string>{"Invalid URL [" + http.url("/dimg/member/chunked.jpg") + "]"});
  EXPECT_FALSE(fs::exists(fs::path(WDRSysConfig::getImageForderPath()) / "chunked.jpg"));
  EXPECT_TRUE(delegate->finished.empty());
}

TEST_F(WDRDownloadManagerTest, CancelDeletesTheDestination) {
  const auto file = fs::path(WDRSysConfig::getImageForderPath()) / "face.jpg";
  auto manager = WDRDownloadManager::downloadFile(http.url("/dimg/member/face.jpg"), file.string(), delegate);
  ASSERT_TRUE(test.settle());
  ASSERT_TRUE(fs::exists(file));
  // Cancelling after the download has completed still removes the file at the destination path.
  manager->cancel();
  EXPECT_FALSE(fs::exists(file));
}

}  // namespace
}  // namespace wandora
