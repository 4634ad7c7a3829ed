#include <gtest/gtest.h>

#include "platform/Log.h"
#include "platform/testing/TestContext.h"
#include "server/WDRHttpAPI.h"
#include "testing/LocalHttpServer.h"

namespace wandora {
namespace {

using testing::LocalHttpServer;

class WDRHttpAPITest : public ::testing::Test {
 protected:
  void SetUp() override {
    server_.server().Post("/api/echo!body.action",
                          [this](const httplib::Request& req, httplib::Response& res) {
                            lastBody_ = req.body;
                            lastParams_ = req.params;
                            lastType_ = req.get_header_value("Content-Type");
                            res.set_content("{\"ok\":1}", "application/json");
                          });
    context_.context().configOverrides["Web API"] = server_.url("/api/");
  }

  platform::testing::TestContext context_;
  LocalHttpServer server_;
  std::string lastBody_, lastType_;
  std::multimap<std::string, std::string> lastParams_;
};

TEST_F(WDRHttpAPITest, PostsTheParameterTextAsAFormAndReturnsTheAnswer) {
  auto url = WDRHttpAPI::urlFor({"echo", "body"});
  ASSERT_EQ(url, server_.url("/api/echo!body.action"));
  auto answer = WDRHttpAPI::postRequest(*url, std::optional<std::string>("id=261&t=3"));
  EXPECT_EQ(answer, "{\"ok\":1}");
  EXPECT_EQ(lastBody_, "id=261&t=3");
  EXPECT_EQ(lastType_, "application/x-www-form-urlencoded");

  EXPECT_EQ(WDRHttpAPI::postRequest(*url, std::nullopt), "{\"ok\":1}");
  EXPECT_EQ(lastBody_, "");
}

TEST_F(WDRHttpAPITest, EncodedValuesReachTheServerUnchanged) {
  const std::vector<std::string> values = {"a&b=c", "p+q%20r", "西湖 断桥", "x'y\"z<>#?/", ""};
  WDRRequestParams params;
  for (std::size_t i = 0; i < values.size(); ++i)
    params.add("member.v" + std::to_string(i), values[i]);
  params.add("id", 261).addFixed("lat", 30.25).addShortest("lon", 120.5);
  ASSERT_TRUE(WDRHttpAPI::postRequest(*WDRHttpAPI::urlFor({"echo", "body"}), params));
  for (std::size_t i = 0; i < values.size(); ++i) {
    auto it = lastParams_.find("member.v" + std::to_string(i));
    ASSERT_NE(it, lastParams_.end());
    EXPECT_EQ(it->second, values[i]);
  }
  EXPECT_EQ(lastParams_.find("id")->second, "261");
  EXPECT_EQ(lastParams_.find("lat")->second, "30.250000");
  EXPECT_EQ(lastParams_.find("lon")->second, "120.5");
  EXPECT_EQ(lastParams_.size(), values.size() + 3);  // no value split into extra parameters
}

TEST_F(WDRHttpAPITest, TransportErrorsAreLoggedAndGiveNone) {
  server_.server().Post("/api/slow!wait.action", [](const httplib::Request&, httplib::Response& res) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1200));
    res.set_content("{}", "application/json");
  });
  platform::LogCapture log;
  WDRHttpAPI::setTimeoutSeconds(0.2);
  auto answer = WDRHttpAPI::postRequest(server_.url("/api/slow!wait.action"), std::nullopt);
  WDRHttpAPI::setTimeoutSeconds(WDRHttpAPI::kDefaultTimeoutSeconds);
  EXPECT_FALSE(answer);
  EXPECT_TRUE(log.contains("Something wrong: "));
}

TEST_F(WDRHttpAPITest, StatusIsNotLookedAtButEmptyAndNonUtf8BodiesGiveNone) {
  server_.server().Post("/api/x!error.action", [](const httplib::Request&, httplib::Response& res) {
    res.status = 500;
    res.set_content("<html><body>HTTP Status 500</body></html>", "text/html");
  });
  server_.server().Post("/api/x!empty.action", [](const httplib::Request&, httplib::Response& res) {
    res.set_content("", "application/json");
  });
  server_.server().Post("/api/x!latin1.action", [](const httplib::Request&, httplib::Response& res) {
    res.set_content("{\"name\":\"caf\xE9\"}", "application/json");
  });
  platform::LogCapture log;
  EXPECT_EQ(WDRHttpAPI::postRequest(server_.url("/api/x!error.action"), std::nullopt),
            "<html><body>HTTP Status 500</body></html>");
  EXPECT_FALSE(WDRHttpAPI::postRequest(server_.url("/api/x!empty.action"), std::nullopt));
  EXPECT_FALSE(WDRHttpAPI::postRequest(server_.url("/api/x!latin1.action"), std::nullopt));
  EXPECT_FALSE(log.contains("Something wrong"));
}

TEST(WDRHttpAPILossyTest, InvalidSequencesBecomeReplacementCharacters) {
  EXPECT_EQ(WDRHttpAPI::lossyUtf8("a\xFF"
                                  "b"),
            "a\xEF\xBF\xBD"
            "b");
  EXPECT_EQ(WDRHttpAPI::lossyUtf8("西湖"), "西湖");
  EXPECT_EQ(WDRHttpAPI::lossyUtf8("\xE8\xA5"), "\xEF\xBF\xBD\xEF\xBF\xBD");  // cut-off sequence
}

}  // namespace
}  // namespace wandora
