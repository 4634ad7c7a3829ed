/*
 * Checks that the guide server keeps social data in its data folder: a status with a picture and a
 * device token sent to one server process must be served by a second process started on the same
 * folder. DataFolder makes a unique temporary directory that outlives both processes and removes
 * it at the end. The first server lives in an inner block, so it is stopped and reaped before the
 * restart. fetch reads raw paths from a server and withSid filters a trend page by status id.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <cstdlib>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "integration/GuideServerProcess.h"
#include "platform/testing/TestContext.h"
#include "server/WDRTrendsService.h"
#include "server/WDRUserDeveceTokenService.h"

namespace wandora::testing {
namespace {

// A data folder that outlives the servers started on it.
struct DataFolder {
  DataFolder() {
    // mkdtemp replaces the six X characters in place, so the name must be a writable array.
    char folder[] = "/tmp/wandora-restart-XXXXXX";
    if (mkdtemp(folder) == nullptr) throw std::runtime_error("mkdtemp");
    path = folder;
  }
  ~DataFolder() {
    std::error_code ignored;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(path, ignored);
  }
  std::filesystem::path path;
};

httplib::Result fetch(const GuideServerProcess& server, const std::string& path) {
  auto base = server.base();
  // The port is read after the base's last colon; stoi stops at the trailing slash.
  httplib::Client client("127.0.0.1", std::stoi(base.substr(base.rfind(':') + 1)));
  return client.Get(path.c_str());
}

std::vector<WDRTrendStatus> withSid(const WDRTrendPage& page, const std::string& sid) {
  std::vector<WDRTrendStatus> found;
  for (const auto& status : page.list)
    if (status.sid == sid) found.push_back(status);
  return found;
}

TEST(SocialRestartTest, PostedTrendStatusSurvivesARestartOnTheSameData) {
  DataFolder data;
  platform::testing::TestContext test;
  // The picture holds 300 NUL bytes, so the equality check below passes only if the server stores
  // and returns it byte for byte.
  const std::string png = std::string("\x89PNG\r\n\x1a\n", 8) + std::string(300, '\0') + "end";
  std::string sid;
  std::string picture;
  {
    GuideServerProcess server({}, data.path.string());
    test.context().configOverrides["Web API"] = server.api();
    // The test counts only a result of exactly 1 as a posted status.
    ASSERT_EQ(WDRTrendsService::postMemberStatus({42, std::string("13800138000"), "断桥残雪，重启也在", png}),
              1);
    WDRUserDeveceTokenService().syncUserDeveceToken("token-before-restart");
    auto page = WDRTrendsService::requestWeibosAtPage(1, std::nullopt, 1);
    ASSERT_FALSE(page.list.empty());
    ASSERT_TRUE(page.list[0].sid && page.list[0].originalPic);
    sid = *page.list[0].sid;
    picture = *page.list[0].originalPic;
  }
  // social.sqlite must already exist once the first process has exited.
  ASSERT_TRUE(std::filesystem::exists(data.path / "social.sqlite"));

  GuideServerProcess restarted({}, data.path.string());
  test.context().configOverrides["Web API"] = restarted.api();
  auto page = WDRTrendsService::requestWeibosAtPage(1, std::nullopt, 1);
  ASSERT_TRUE(page.hasRoot);
  auto found = withSid(page, sid);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].text, "断桥残雪，重启也在");
  EXPECT_EQ(found[0].memberPhone, "13800138000");
  EXPECT_EQ(found[0].originalPic, picture);
  // The demo statuses are seeded once, not again on every start.
  EXPECT_EQ(withSid(page, "s1").size(), 1u);

  // originalPic is a path under the API, so it is fetched with the "/api/" prefix.
  auto stored = fetch(restarted, "/api/" + picture);
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->status, 200);
  EXPECT_EQ(stored->body, png);

  auto received = fetch(restarted, "/admin/social");
  ASSERT_TRUE(received);
  auto tokens = nlohmann::json::parse(received->body)["deviceTokens"];
  // Exactly one token: the restart neither lost the registration nor added a second one.
  EXPECT_EQ(tokens, nlohmann::json::array({"token-before-restart"}));

  // A status posted after the restart gets a number of its own.
  ASSERT_EQ(WDRTrendsService::postMemberStatus({42, std::nullopt, "重启之后", std::nullopt}), 1);
  auto after = WDRTrendsService::requestWeibosAtPage(1, std::nullopt, 1);
  ASSERT_FALSE(after.list.empty());
  EXPECT_EQ(after.list[0].text, "重启之后");
  // A number reused from before the restart would make this sid equal to the old one.
  EXPECT_NE(after.list[0].sid, sid);
}

}  // namespace
}  // namespace wandora::testing
