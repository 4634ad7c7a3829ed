#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>

#include "platform/Context.h"
#include "platform/HttpClient.h"
#include "testing/LocalHttpServer.h"

namespace {

TEST(HttpClientOfflineTest, ARunForcedOfflineNeverReachesTheServer) {
  wandora::testing::LocalHttpServer server;
  std::atomic<int> asked{0};
  server.server().Get(".*", [&](const httplib::Request&, httplib::Response& res) {
    ++asked;
    res.set_content("{}", "application/json");
  });
  server.server().Post(".*", [&](const httplib::Request&, httplib::Response& res) {
    ++asked;
    res.set_content("{}", "application/json");
  });
  const std::string url = "http://127.0.0.1:" + std::to_string(server.port()) + "/api/";
  const auto home = std::filesystem::temp_directory_path() / "wandora-offline-test";

  platform::ContextOptions options;
  options.home = home;
  options.offline = true;
  auto offline = platform::makeLinuxContext(options);
  auto answer = offline->http->post(url, "a=1", 5);
  EXPECT_FALSE(answer.transportOk());
  EXPECT_FALSE(offline->http->get(url, 5).transportOk());
  platform::MultipartPart part;
  part.name = "a";
  part.value = "1";
  EXPECT_FALSE(offline->http->postMultipart(url, {part}, 5).transportOk());
  platform::DownloadRequest request;
  request.url = url;
  request.destination = home / "file.zip";
  auto download = offline->http->download(request, {}, nullptr);
  EXPECT_FALSE(download.ok);
  EXPECT_FALSE(std::filesystem::exists(home / "file.zip.tmp")) << "nothing written either";
  EXPECT_EQ(asked, 0);

  options.offline = false;
  auto online = platform::makeLinuxContext(options);
  EXPECT_TRUE(online->http->post(url, "a=1", 5).success()) << "the same call goes out when online";
  EXPECT_EQ(asked, 1);
  std::filesystem::remove_all(home);
}

}  // namespace
