#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <optional>
#include <thread>

#include "platform/Bitmap.h"
#include "platform/HttpClient.h"
#include "platform/testing/TestContext.h"
#include "testing/LocalHttpServer.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using wandora::testing::LocalHttpServer;

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeFile(const fs::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
}

DownloadRequest to(const std::string& url, const fs::path& destination) {
  DownloadRequest request;
  request.url = url;
  request.destination = destination;
  return request;
}

std::string payload(std::size_t size) {
  std::string text;
  for (std::size_t i = 0; i < size; ++i)
    text += static_cast<char>('a' + (i * 7) % 26);
  return text;
}

TEST(HttpClientTest, PostCarriesBodyAndReturnsStatusBodyAndHeaders) {
  LocalHttpServer server;
  std::string seenBody, seenType;
  server.server().Post("/echo", [&](const httplib::Request& req, httplib::Response& res) {
    seenBody = req.body;
    seenType = req.get_header_value("Content-Type");
    res.status = 201;
    res.set_header("X-Answer", "42");
    res.set_content("done", "text/plain");
  });
  CurlHttpClient client;
  auto response = client.post(server.url("/echo"), "a=1&b=2", 5.0);
  ASSERT_TRUE(response.transportOk());
  EXPECT_EQ(response.status, 201);
  EXPECT_EQ(response.body, "done");
  EXPECT_EQ(response.header("x-answer"), "42");
  EXPECT_EQ(seenBody, "a=1&b=2");
  EXPECT_EQ(seenType, "application/x-www-form-urlencoded");
}

TEST(HttpClientTest, TimeOutAndRefusedConnectionAreTransportErrors) {
  LocalHttpServer server;
  server.server().Get("/slow", [](const httplib::Request&, httplib::Response& res) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    res.set_content("late", "text/plain");
  });
  CurlHttpClient client;
  auto slow = client.get(server.url("/slow"), 0.3);
  EXPECT_FALSE(slow.transportOk());
  EXPECT_TRUE(slow.body.empty());

  int closedPort = 0;
  {
    LocalHttpServer gone;
    closedPort = gone.port();
  }
  auto refused = client.get("http://127.0.0.1:" + std::to_string(closedPort) + "/", 2.0);
  EXPECT_FALSE(refused.transportOk());
}

TEST(HttpClientTest, MultipartPartsArriveWithARandomBoundaryAbsentFromThem) {
  LocalHttpServer server;
  httplib::MultipartFormDataMap files;
  std::string contentType;
  server.server().Post("/upload", [&](const httplib::Request& req, httplib::Response& res) {
    files = req.files;
    contentType = req.get_header_value("Content-Type");
    res.set_content("{\"root\":{\"result\":1}}", "application/json");
  });
  std::vector<MultipartPart> parts = {
      {"content", "line one\r\n--AaB03x\r\nline two", std::nullopt, std::nullopt},
      {"weiboImg", std::string("\x89PNG\r\n\x1a\n\0\1", 10), "boris.png", "image/png"}};
  CurlHttpClient client;
  auto response = client.postMultipart(server.url("/upload"), parts, 5.0);
  ASSERT_TRUE(response.success());
  ASSERT_EQ(files.count("content"), 1u);
  EXPECT_EQ(files.find("content")->second.content, parts[0].value);
  ASSERT_EQ(files.count("weiboImg"), 1u);
  EXPECT_EQ(files.find("weiboImg")->second.filename, "boris.png");
  EXPECT_EQ(files.find("weiboImg")->second.content, parts[1].value);
  auto boundary = contentType.substr(contentType.find("boundary=") + 9);
  EXPECT_EQ(parts[0].value.find(boundary), std::string::npos);
  EXPECT_NE(boundary, HttpClient::makeBoundary(parts));
}

// How the test server answers a request that carries a Range header.
enum class RangeAnswer { kHonour, kIgnore, kWrongStart, kNotSatisfiable };

class DownloadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    content_ = payload(100000);
    server_.server().Get("/file", [this](const httplib::Request& req, httplib::Response& res) {
      const_cast<httplib::Request&>(req).ranges.clear();
      ++requests_;
      std::this_thread::sleep_for(delay_);
      res.set_header("ETag", etag_);
      // A Range under another version's validator gets the whole file.
      if (!req.has_header("Range") || req.get_header_value("If-Range") != etag_) {
        res.set_content(content_, "application/octet-stream");
        return;
      }
      auto from = std::stoul(req.get_header_value("Range").substr(6));
      switch (answer_) {
        case RangeAnswer::kHonour:
          res.status = 206;
          res.set_header("Content-Range", "bytes " + std::to_string(from) + "-" +
                                              std::to_string(content_.size() - 1) + "/" +
                                              std::to_string(content_.size()));
          res.set_content(content_.substr(from), "application/octet-stream");
          break;
        case RangeAnswer::kIgnore:
          res.set_content(content_, "application/octet-stream");
          break;
        case RangeAnswer::kWrongStart:
          res.status = 206;
          res.set_header("Content-Range", "bytes 10-" + std::to_string(content_.size() - 1) + "/" +
                                              std::to_string(content_.size()));
          res.set_content(content_.substr(10), "application/octet-stream");
          break;
        case RangeAnswer::kNotSatisfiable:
          res.status = 416;
          res.set_header("Content-Range", "bytes */" + std::to_string(content_.size()));
          break;
      }
    });
    server_.server().Get("/missing", [](const httplib::Request&, httplib::Response& res) {
      res.status = 404;
      res.set_content("<html>not here</html>", "text/html");
    });
    dest_ = context_.home() / "files" / "pack.zip";
    tmp_ = fs::path(dest_.string() + ".tmp");
  }

  testing::TestContext context_;
  LocalHttpServer server_;
  std::string content_;
  RangeAnswer answer_ = RangeAnswer::kHonour;
  std::string etag_ = "\"v2\"";
  std::chrono::milliseconds delay_{0};
  std::atomic<int> requests_{0};
  fs::path dest_, tmp_;
  CurlHttpClient client_;
};

TEST_F(DownloadTest, FreshDownloadGoesThroughTmpAndReportsProgressUpToTheTotal) {
  std::vector<DownloadProgress> seen;
  auto result = client_.download(
      to(server_.url("/file"), dest_), [&](const DownloadProgress& p) { seen.push_back(p); }, nullptr);
  ASSERT_TRUE(result.ok) << result.error;
  EXPECT_EQ(readFile(dest_), content_);
  EXPECT_FALSE(fs::exists(tmp_));
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen.back().received, static_cast<std::int64_t>(content_.size()));
  EXPECT_EQ(seen.back().total, static_cast<std::int64_t>(content_.size()));
  EXPECT_EQ(result.headers.at("content-length"), std::to_string(content_.size()));
}

TEST_F(DownloadTest, PartialTmpIsContinuedOnlyWhenTheServerSendsTheMatchingPart) {
  struct Case {
    RangeAnswer answer;
    bool resumed;
  };
  for (auto c : {Case{RangeAnswer::kHonour, true}, Case{RangeAnswer::kIgnore, false},
                 Case{RangeAnswer::kWrongStart, false}, Case{RangeAnswer::kNotSatisfiable, false}}) {
    SCOPED_TRACE(static_cast<int>(c.answer));
    fs::remove(dest_);
    fs::create_directories(dest_.parent_path());
    writeFile(tmp_, content_.substr(0, 30000));
    writeFile(validatorFile(dest_), etag_ + "\n");
    answer_ = c.answer;
    std::int64_t firstReport = -1;
    auto result = client_.download(
        to(server_.url("/file"), dest_),
        [&](const DownloadProgress& p) {
          if (firstReport < 0) firstReport = p.received;
        },
        nullptr);
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(result.resumed, c.resumed);
    EXPECT_EQ(readFile(dest_), content_);
    if (c.resumed) {
      EXPECT_GT(firstReport, 30000);  // progress counts the part already on disk
    }
    EXPECT_FALSE(fs::exists(validatorFile(dest_)));
  }
}

// A part fetched under another version of the file, or under no validator at
// all, is never spliced with the file the server has now.
TEST_F(DownloadTest, PartOfAnotherVersionOrWithoutValidatorStartsAgain) {
  const std::string oldVersion = payload(100000).replace(0, 5, "OLD!!");
  struct Case {
    const char* name;
    std::optional<std::string> validator;
    bool rangeSent;
  };
  // Answers as a real server: a Range is served unless If-Range names
  // another version.
  std::string range;
  server_.server().Get("/changed", [&](const httplib::Request& req, httplib::Response& res) {
    range = req.get_header_value("Range");
    const bool sameVersion = !req.has_header("If-Range") || req.get_header_value("If-Range") == etag_;
    if (!sameVersion) const_cast<httplib::Request&>(req).ranges.clear();
    res.set_header("ETag", etag_);
    res.set_content(content_, "application/octet-stream");
  });
  for (const auto& c : {Case{"other version", "\"v1\"", true}, Case{"no validator", std::nullopt, false}}) {
    SCOPED_TRACE(c.name);
    fs::remove(dest_);
    fs::create_directories(dest_.parent_path());
    writeFile(tmp_, oldVersion.substr(0, 30000));
    fs::remove(validatorFile(dest_));
    if (c.validator) writeFile(validatorFile(dest_), *c.validator + "\n");
    range.clear();
    auto result = client_.download(to(server_.url("/changed"), dest_), {}, nullptr);
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_FALSE(result.resumed);
    EXPECT_EQ(readFile(dest_), content_);
    EXPECT_EQ(!range.empty(), c.rangeSent);
  }
}

TEST_F(DownloadTest, TwoDownloadsOfOneDestinationMakeOneTransferAndAWholeFile) {
  delay_ = std::chrono::milliseconds(300);
  fs::create_directories(dest_.parent_path());
  DownloadResult first, second;
  std::thread a([&] { first = client_.download(to(server_.url("/file"), dest_), {}, nullptr); });
  std::thread b([&] { second = client_.download(to(server_.url("/file"), dest_), {}, nullptr); });
  a.join();
  b.join();
  EXPECT_TRUE(first.ok) << first.error;
  EXPECT_TRUE(second.ok) << second.error;
  EXPECT_EQ(requests_, 1);
  EXPECT_EQ(readFile(dest_), content_);
  EXPECT_FALSE(fs::exists(tmp_));
}

TEST_F(DownloadTest, ErrorStatusNeverReachesTheDestinationAndKeepsThePartialFile) {
  fs::create_directories(dest_.parent_path());
  auto fresh = client_.download(to(server_.url("/missing"), dest_), {}, nullptr);
  EXPECT_FALSE(fresh.ok);
  EXPECT_EQ(fresh.status, 404);
  EXPECT_FALSE(fs::exists(dest_));
  EXPECT_FALSE(fs::exists(tmp_));

  writeFile(tmp_, "partial");
  auto resumed = client_.download(to(server_.url("/missing"), dest_), {}, nullptr);
  EXPECT_FALSE(resumed.ok);
  EXPECT_FALSE(fs::exists(dest_));
  EXPECT_EQ(readFile(tmp_), "partial");
}

TEST_F(DownloadTest, CancelStopsTheTransferAndLeavesTheTmpForResume) {
  server_.server().Get("/big", [](const httplib::Request&, httplib::Response& res) {
    res.set_header("ETag", "\"big-1\"");
    auto big = std::make_shared<std::string>(payload(4000000));
    res.set_content_provider(big->size(), "application/octet-stream",
                             [big](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                               std::this_thread::sleep_for(std::chrono::milliseconds(5));
                               sink.write(big->data() + offset, std::min<std::size_t>(length, 16384));
                               return true;
                             });
  });
  auto token = std::make_shared<CancelToken>();
  auto result = client_.download(
      to(server_.url("/big"), dest_),
      [&](const DownloadProgress& p) {
        if (p.received > 50000) token->cancel();
      },
      token);
  EXPECT_TRUE(result.cancelled);
  EXPECT_FALSE(result.ok);
  EXPECT_FALSE(fs::exists(dest_));
  ASSERT_TRUE(fs::exists(tmp_));
  EXPECT_GT(fs::file_size(tmp_), 50000u);
  // The part keeps the validator it was fetched under, for If-Range.
  EXPECT_EQ(readFile(validatorFile(dest_)), "\"big-1\"\n");
}

TEST_F(DownloadTest, StartDownloadDeliversOnTheInterfaceThread) {
  std::atomic<bool> onInterface{false};
  bool done = false;
  http().startDownload(to(server_.url("/file"), dest_),
                       {nullptr,
                        [&](const DownloadResult& result) {
                          onInterface = context_.loop().isInterfaceThread();
                          done = result.ok;
                        }},
                       Delivery::kMainLoop, *context_.context().workers, context_.loop());
  ASSERT_TRUE(context_.settle());
  EXPECT_TRUE(done);
  EXPECT_TRUE(onInterface);
  EXPECT_EQ(readFile(dest_), content_);
}

// A whole answer with 200 that is not what was asked for (the login page of a
// hotel's Wi-Fi, an error text, nothing at all, a cut file) is never kept, and
// the next request asks again.
TEST_F(DownloadTest, AnAnswerThatIsNotWhatWasAskedForIsDroppedAndAskedForAgain) {
  Bitmap square;
  square.width = square.height = 8;
  square.rgba.assign(8 * 8 * 4, 200);
  const auto pngBytes = encodePng(square);
  const std::string png(pngBytes.begin(), pngBytes.end());
  const std::string portal = "<html><head><title>WLAN Login</title></head><body>登录</body></html>";
  std::string wav = "RIFF";
  wav += std::string(
      "\x2C\0\0\0WAVEfmt \x10\0\0\0\x01\0\x01\0\x40\x1F\0\0\x80\x3E\0\0\x02\0\x10\0data\x08\0\0\0", 40);
  wav += std::string(8, '\0');
  struct Case {
    const char* name;
    std::string body;
    ExpectedContent expect;
    bool kept;
  };
  const std::vector<Case> cases = {
      {"login page for a picture", portal, ExpectedContent::kPicture, false},
      {"login page for a commentary", portal, ExpectedContent::kAudio, false},
      {"login page for a package", portal, ExpectedContent::kZip, false},
      {"JSON error for a picture", "{\"error\":\"busy\"}", ExpectedContent::kPicture, false},
      {"empty body for a commentary", "", ExpectedContent::kAudio, false},
      {"picture cut in half", png.substr(0, png.size() / 2), ExpectedContent::kPicture, false},
      {"zip without its directory", std::string("PK\x03\x04", 4) + payload(200), ExpectedContent::kZip,
       false},
      {"picture", png, ExpectedContent::kPicture, true},
      {"WAV commentary", wav, ExpectedContent::kAudio, true},
      {"anything when nothing is expected", portal, ExpectedContent::kAny, true},
  };
  std::string body;
  server_.server().Get("/answer", [&](const httplib::Request&, httplib::Response& res) {
    res.set_header("ETag", "\"a\"");
    res.set_content(body, "text/html");
  });
  fs::create_directories(dest_.parent_path());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(dest_);
    body = c.body;
    auto request = to(server_.url("/answer"), dest_);
    request.expect = c.expect;
    auto result = client_.download(request, {}, nullptr);
    EXPECT_EQ(result.ok, c.kept) << result.error;
    EXPECT_EQ(fs::exists(dest_), c.kept);
    EXPECT_FALSE(fs::exists(tmp_)) << "nothing is kept to resume from";
    EXPECT_FALSE(fs::exists(validatorFile(dest_)));
    if (c.kept) {
      EXPECT_EQ(readFile(dest_), c.body);
      EXPECT_EQ(result.failure, DownloadFailure::kNone);
    } else {
      EXPECT_EQ(result.failure, DownloadFailure::kUnexpectedContent);
    }
  }
  // Once the network answers properly, the same request brings the picture.
  body = portal;
  auto request = to(server_.url("/answer"), dest_);
  request.expect = ExpectedContent::kPicture;
  fs::remove(dest_);
  EXPECT_FALSE(client_.download(request, {}, nullptr).ok);
  body = png;
  auto again = client_.download(request, {}, nullptr);
  ASSERT_TRUE(again.ok) << again.error;
  EXPECT_EQ(readFile(dest_), png);
}

// A device that is full: the bytes go nowhere (the ".tmp" is a link to
// /dev/full, whose writes fail with ENOSPC). Neither a large answer (the
// write fails at once) nor a small one (it fails only when the buffered
// bytes are flushed at close) leaves anything under the final name, and the
// failure says that space ran out.
TEST_F(DownloadTest, AFullDeviceKeepsNothingUnderTheFinalNameAndSaysSo) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  server_.server().Get("/small", [](const httplib::Request&, httplib::Response& res) {
    res.set_content("tiny answer", "application/octet-stream");
  });
  fs::create_directories(dest_.parent_path());
  for (const char* path : {"/file", "/small"}) {
    SCOPED_TRACE(path);
    fs::remove(tmp_);
    fs::create_symlink("/dev/full", tmp_);
    auto result = client_.download(to(server_.url(path), dest_), {}, nullptr);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.failure, DownloadFailure::kNoSpace) << result.error;
    EXPECT_NE(result.error.find("no space"), std::string::npos) << result.error;
    EXPECT_FALSE(fs::exists(fs::symlink_status(dest_))) << "nothing under the final name";
  }
  // Space again: the file arrives whole.
  fs::remove(tmp_);
  auto result = client_.download(to(server_.url("/file"), dest_), {}, nullptr);
  ASSERT_TRUE(result.ok) << result.error;
  EXPECT_EQ(readFile(dest_), content_);
}

}  // namespace
}  // namespace platform
