#pragma once

#include <gtest/gtest.h>
#include <httplib.h>

#include <filesystem>
#include <memory>
#include <regex>

#include <nlohmann/json.hpp>

#include "integration/GuideServerProcess.h"
#include "platform/KeyStore.h"
#include "platform/testing/TestContext.h"
#include "server/WDRAppCache.h"
#include "store/dao/WDRAppStoreDao.h"
#include "store/dao/WDRColContentDao.h"
#include "store/dao/WDRColLoginDao.h"
#include "store/dao/WDRNewsDao.h"

namespace wandora::testing {

// One guide server process for the suite; a fresh data area, database and
// file key store for every test, with the configuration pointing at the server.
class MicroblogFixture : public ::testing::Test {
 protected:
  // The server offers a newer client than this one (the version check).
  static void SetUpTestSuite() {
    server_ = std::make_unique<GuideServerProcess>(std::vector<std::string>{"--advertise-version", "1.3.1"});
  }
  static void TearDownTestSuite() { server_.reset(); }

  MicroblogFixture() {
    auto& context = test.context();
    context.configOverrides["Web API"] = server_->base() + "api/";
    context.configOverrides["Sina API"] = server_->base() + "sina/";
    context.configOverrides["Tencent API"] = server_->base() + "tencent/";
    context.configOverrides["NetEase API"] = server_->base() + "netease/";
    context.services[platform::kKeyStoreService] =
        std::make_shared<platform::FileKeyStore>(test.home() / "keystore.json");
    std::filesystem::create_directories(test.home() / "Documents");
    WDRColContentDao().createTable();
    WDRColLoginDao().createTable();
    WDRAppStoreDao().createTable();
  }

  static int port() { return std::stoi(server_->base().substr(server_->base().rfind(':') + 1)); }

  void goOffline() { test.context().configOverrides["Web API"] = "http://127.0.0.1:1/api/"; }
  void goOnline() { test.context().configOverrides["Web API"] = server_->base() + "api/"; }

  // GET without following redirects, as a web view would see it.
  httplib::Result get(const std::string& pathAndQuery) {
    httplib::Client client("127.0.0.1", port());
    client.set_follow_location(false);
    return client.Get(pathAndQuery.c_str());
  }
  // The path and query of an address on the server.
  std::string pathOf(const std::string& url) {
    auto at = url.find(server_->base());
    return at == 0 ? "/" + url.substr(server_->base().size()) : url;
  }
  // The grant link of an authorisation page (what the user taps).
  std::string grantLink(const std::string& page) {
    std::smatch match;
    std::regex link(R"re(id="grant" href="([^"]+)")re");
    if (!std::regex_search(page, match, link)) return {};
    std::string href = match[1];
    for (std::string::size_type at; (at = href.find("&amp;")) != std::string::npos;)
      href.replace(at, 5, "&");
    return href;
  }
  // What the server received so far.
  nlohmann::json received() {
    auto result = get("/admin/social");
    if (!result || result->status != 200) return nlohmann::json::object();
    return nlohmann::json::parse(result->body);
  }

  platform::testing::TestContext test;
  static inline std::unique_ptr<GuideServerProcess> server_;
};

}  // namespace wandora::testing
