#pragma once

#include <map>
#include <mutex>
#include <string>

#include "core/WDRSysConfig.h"
#include "platform/testing/TestContext.h"
#include "testing/LocalHttpServer.h"

namespace wandora::testing {

// A test context with a fresh database and a guide server that answers each
// application call ("module!action.action") with a canned text, recording
// the parameters of every request.
class CannedServerTest : public ::testing::Test {
 protected:
  struct Answer {
    std::string body;
    int status = 200;
  };

  void SetUp() override {
    server_.server().Post(R"(/api/(.*))", [this](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard lock(mutex_);
      auto path = req.matches[1].str();
      ++hits_[path];
      params_[path] = req.params;
      auto it = answers_.find(path);
      if (it == answers_.end()) {
        res.status = 404;
        return;
      }
      res.status = it->second.status;
      res.set_content(it->second.body, it->second.status == 200 ? "application/json" : "text/html");
    });
    context_.context().configOverrides["Web API"] = server_.url("/api/");
    ASSERT_TRUE(WDRSysConfig::initDataBase());
  }

  void answer(const std::string& path, std::string body, int status = 200) {
    std::lock_guard lock(mutex_);
    answers_[path] = Answer{std::move(body), status};
  }
  int hits(const std::string& path) {
    std::lock_guard lock(mutex_);
    return hits_[path];
  }
  // The value of a parameter of the last request to path; none when absent.
  std::optional<std::string> param(const std::string& path, const std::string& name) {
    std::lock_guard lock(mutex_);
    auto& all = params_[path];
    auto it = all.find(name);
    if (it == all.end()) return std::nullopt;
    return it->second;
  }

  platform::testing::TestContext context_;
  LocalHttpServer server_;

 private:
  std::mutex mutex_;
  std::map<std::string, Answer> answers_;
  std::map<std::string, int> hits_;
  std::map<std::string, std::multimap<std::string, std::string>> params_;
};

// Answers that every service must survive without touching the store.
inline const std::vector<std::pair<std::string, int>>& badAnswers() {
  static const std::vector<std::pair<std::string, int>> answers = {
      {"", 200},
      {"<html><body><h1>HTTP Status 500</h1></body></html>", 500},
      {"{\"cities\": [ {\"id\": 1, ", 200},
      {"null", 200},
  };
  return answers;
}

}  // namespace wandora::testing
