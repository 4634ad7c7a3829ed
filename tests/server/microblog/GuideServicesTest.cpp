/*
 * Drives the guide's server-side services against a local SocialServer and checks what reaches its
 * data store. The services covered are the topic lookup with its join report made before sharing,
 * paged trend lists, multipart member-status posts, the version check, device-token sync and the
 * launch record. Each fixture points the services at that server through the test context.
 * goOffline then moves the "Web API" setting to port 1 on the loopback address, and the tests end
 * by checking that the services then return empty or absent results.
 */
#include <gtest/gtest.h>

#include "SocialServer.h"
#include "core/Md5.h"
#include "platform/testing/TestContext.h"
#include "server/WDRClientVersionService.h"
#include "server/WDRColLoginService.h"
#include "server/WDRMicroBoService.h"
#include "server/WDRTrendsService.h"
#include "server/WDRUserDeveceTokenService.h"

namespace wandora {
namespace {

class GuideServicesTest : public ::testing::Test {
 protected:
  // configure runs in the constructor, before any service call, since the services take their
  // address from the context set up here.
  GuideServicesTest() { server.configure(test.context()); }
  void goOffline() { test.context().configOverrides["Web API"] = "http://127.0.0.1:1/api/"; }

  platform::testing::TestContext test;
  testing::SocialServer server;
};

TEST_F(GuideServicesTest, TopicFetchAndShareReport) {
  server.data.putGambit(2, 0, {7, "漫游西湖", "说说你眼中的西湖", "xihu&token=1"});
  auto gambit = WDRMicroBoService::getGambitsWithCityId(1, WDRMicroBoService::kKindHotspot, 55);
  EXPECT_EQ(gambit.gambitId, 7);
  EXPECT_EQ(gambit.gambitTitle, "漫游西湖");
  EXPECT_EQ(gambit.gambitContent, "说说你眼中的西湖");
  // The client receives the MD5 digest of the stored token rather than the token itself, and the
  // join report below must send that digest back.
  EXPECT_EQ(gambit.gambitToken, md5sum("xihu&token=1"));
  // topicSuffix joins title and content as "#title#content", the text a share carries to mark the
  // topic.
  EXPECT_EQ(gambit.topicSuffix(), "#漫游西湖#说说你眼中的西湖");

  // The text goes as the user left it, "&" and "=" included.
  auto status = WDRMicroBoService::syncMicroBoGambitsWithGid(7, std::string("旅人"), 1, "a&b=c 100%",
                                                             gambit.gambitToken);
  // The server answers with a string: "1" for an accepted join, "0" for a wrong token, and the
  // call returns no value at all when no answer arrives.
  EXPECT_EQ(status, "1");
  EXPECT_TRUE(WDRMicroBoService::allowsShare(status));
  ASSERT_EQ(server.data.joins().size(), 1u);
  EXPECT_EQ(server.data.joins()[0].shareContent, "a&b=c 100%");

  // A report whose token is not the digest is refused with "0", and allowsShare turns both a
  // refusal and a missing answer into false.
  auto refused = WDRMicroBoService::syncMicroBoGambitsWithGid(7, std::string("旅人"), 1, "x", "wrong");
  EXPECT_EQ(refused, "0");
  EXPECT_FALSE(WDRMicroBoService::allowsShare(refused));
  EXPECT_FALSE(WDRMicroBoService::allowsShare(std::nullopt));

  // A kind and city pair with no stored topic gives a default gambit whose gambitId is 0, the same
  // result as the unreachable server below.
  EXPECT_EQ(WDRMicroBoService::getGambitsWithCityId(1, WDRMicroBoService::kKindNote, 9).gambitId, 0);
  goOffline();
  EXPECT_EQ(WDRMicroBoService::getGambitsWithCityId(1, WDRMicroBoService::kKindHotspot, 55).gambitId, 0);
  EXPECT_FALSE(WDRMicroBoService::syncMicroBoGambitsWithGid(7, std::string("x"), 1, "x", "y").has_value());
}

TEST_F(GuideServicesTest, TrendPagesAndMemberStatusWithPicture) {
  guide::GuideSocialData::seedDemo(server.data);
  // With two entries per page the demo data spans two pages, and page 1 starts with "s3".
  server.data.pageSize = 2;
  auto first = WDRTrendsService::requestWeibosAtPage(1, std::nullopt, 1);
  ASSERT_TRUE(first.hasRoot);
  EXPECT_EQ(first.totalPage, 2);
  ASSERT_EQ(first.list.size(), 2u);
  EXPECT_EQ(first.list[0].sid, "s3");

  // A text holding the old fixed boundary and delimiter-like lines arrives intact.
  std::string text =
      "--AaB03x\r\nContent-Disposition: form-data; name=\"status.memberId\"\r\n\r\n9\r\n--AaB03x--";
  // The picture holds NUL bytes and ends with boundary-like text, so it only matches below if the
  // body is built from raw bytes with a boundary that occurs in no part.
  std::string png = std::string("\x89PNG\r\n\x1a\n", 8) + std::string(2000, '\0') + "--AaB03x--";
  // The phone becomes memberPhone in the stored status, and a fixed source label is added by the
  // service.
  WDRMemberStatusPost post{42, std::string("13800138000"), text, png};
  EXPECT_EQ(WDRTrendsService::postMemberStatus(post), 1);
  auto posted = server.data.statuses().back().json;
  EXPECT_EQ(posted["text"], text);
  EXPECT_EQ(posted["memberPhone"], "13800138000");
  EXPECT_EQ(posted["source"], "漫途客会员");
  EXPECT_EQ(server.data.statusPictures().back(), png);

  // A picture without text sends no status.text at all.
  EXPECT_EQ(WDRTrendsService::postMemberStatus({42, std::nullopt, "", png}), 1);
  EXPECT_TRUE(server.data.statuses().back().json["text"].is_null());
  // Neither text nor picture: the server refuses.
  EXPECT_EQ(WDRTrendsService::postMemberStatus({42, std::nullopt, "", std::nullopt}), 0);

  auto refreshed = WDRTrendsService::requestWeibosAtPage(1, std::nullopt, 1);
  ASSERT_GE(refreshed.list.size(), 2u);
  // The post without text or phone is now first; a status with no phone shows "匿名", and one with a
  // phone shows it with its last four digits masked, "13800138000" becoming "1380013****".
  EXPECT_TRUE(refreshed.list[0].isMemberStatus());
  EXPECT_EQ(refreshed.list[0].displayName(), "匿名");
  EXPECT_EQ(refreshed.list[1].displayName(), "1380013****");

  goOffline();
  // Offline, the page result has hasRoot false and the post returns no value, whereas a refused
  // post returns 0.
  EXPECT_FALSE(WDRTrendsService::requestWeibosAtPage(1, std::nullopt, 1).hasRoot);
  EXPECT_FALSE(WDRTrendsService::postMemberStatus(post).has_value());
}

TEST_F(GuideServicesTest, MultipartBoundaryIsFreshPerRequestAndAbsentFromParts) {
  // A second HTTP server stands in for the Web API so the test can read the raw Content-Type
  // header and each multipart part as received.
  httplib::Server capture;
  struct Seen {
    std::string contentType;
    std::map<std::string, httplib::MultipartFormData> parts;
  };
  std::vector<Seen> seen;
  // Guards seen, which the handler fills on the server's thread; the test thread reads it only
  // after join.
  std::mutex mutex;
  // httplib matches the path as a regular expression, so the dot before "action" is escaped.
  capture.Post("/api/weibo_status!addMemberStatus\\.action",
               [&](const httplib::Request& req, httplib::Response& res) {
                 std::lock_guard lock(mutex);
                 Seen one{req.get_header_value("Content-Type"), {}};
                 for (const auto& [name, part] : req.files)
                   one.parts[name] = part;
                 seen.push_back(std::move(one));
                 res.set_content(R"({"root":{"result":1}})", "application/json");
               });
  // bind_to_any_port picks a free port before the thread starts listening, so the address set
  // below is valid by the time the posts are made.
  int port = capture.bind_to_any_port("127.0.0.1");
  std::thread thread([&] { capture.listen_after_bind(); });
  test.context().configOverrides["Web API"] = "http://127.0.0.1:" + std::to_string(port) + "/api/";

  WDRMemberStatusPost post{42, std::nullopt, "AaB03x in the text", std::string("png bytes")};
  EXPECT_EQ(WDRTrendsService::postMemberStatus(post), 1);
  EXPECT_EQ(WDRTrendsService::postMemberStatus(post), 1);
  // stop makes listen_after_bind return; joining first would wait forever.
  capture.stop();
  thread.join();

  ASSERT_EQ(seen.size(), 2u);
  std::vector<std::string> boundaries;
  for (const auto& one : seen) {
    auto at = one.contentType.find("boundary=");
    ASSERT_NE(at, std::string::npos) << one.contentType;
    // Everything after "boundary=", nine characters, is taken as the boundary.
    auto boundary = one.contentType.substr(at + 9);
    EXPECT_NE(boundary, "AaB03x");
    boundaries.push_back(boundary);
    ASSERT_EQ(one.parts.size(), 4u);  // memberId, text, source, picture; no phone
    EXPECT_EQ(one.parts.at("status.text").content, "AaB03x in the text");
    EXPECT_EQ(one.parts.at("weiboImg").filename, "boris.png");
    EXPECT_EQ(one.parts.at("weiboImg").content_type, "image/png");
    // No part may contain its request's boundary, not even the text that holds the boundary-like
    // word.
    for (const auto& [name, part] : one.parts)
      EXPECT_EQ(part.content.find(boundary), std::string::npos) << name;
  }
  // Two posts of identical content still get different boundaries, so the boundary is generated
  // per request.
  EXPECT_NE(boundaries[0], boundaries[1]);
}

TEST_F(GuideServicesTest, VersionTokenAndLaunchUpload) {
  server.data.version = "1.3.1";
  auto version = WDRClientVersionService::getNewVersion();
  ASSERT_TRUE(version.has_value());
  // The version answer is a two-item list: the version string, then the update description.
  EXPECT_EQ(*version, (std::vector<std::string>{"1.3.1", server.data.updateDesc}));

  WDRUserDeveceTokenService().syncUserDeveceToken("a1b2c3d4");
  ASSERT_EQ(server.data.deviceTokens().size(), 1u);
  EXPECT_EQ(server.data.deviceTokens()[0], "a1b2c3d4");

  test.device().id = "device-77";
  // The record takes the device id as imsi and the member id given here.
  auto record = WDRColLoginService::makeLaunchRecord(42, test.clock().wallNow());
  EXPECT_EQ(record.imsi, "device-77");
  EXPECT_EQ(record.market, 1);  // "Application  market" of the shipped configuration
  EXPECT_EQ(record.version, "1.3");
  EXPECT_TRUE(WDRColLoginService::put(record));
  ASSERT_EQ(server.data.launches().size(), 1u);
  // A launch without a location sends the literal text "(null)" as latitude, and the form fields
  // carry an "info." prefix.
  EXPECT_EQ(server.data.launches()[0]["info.latitude"], "(null)");
  EXPECT_EQ(server.data.launches()[0]["info.memberId"], "42");
  // The record's optional tokenId is sent as it stands.
  EXPECT_EQ(server.data.launches()[0]["info.tokenId"], *record.tokenId);

  goOffline();
  EXPECT_FALSE(WDRClientVersionService::getNewVersion().has_value());
  EXPECT_FALSE(WDRColLoginService::put(record));
}

}  // namespace
}  // namespace wandora
