#pragma once

// Test helper: an in-process HTTP server on loopback that answers each path
// with a canned text and records the form parameters it received.

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <httplib.h>

namespace wandora::testing {

class CannedServer {
 public:
  struct Request {
    std::string path;
    std::string body;                           // raw form text
    std::map<std::string, std::string> params;  // decoded by the server
  };

  CannedServer() {
    server_.Post(".*", [this](const httplib::Request& request, httplib::Response& response) {
      std::lock_guard lock(mutex_);
      requests_.push_back({request.path, request.body, {}});
      for (const auto& [name, value] : request.params)
        requests_.back().params[name] = value;
      auto it = answers_.find(request.path);
      if (it == answers_.end()) {
        response.status = 404;
        return;
      }
      response.status = it->second.status;
      response.set_content(it->second.body, "application/json; charset=utf-8");
    });
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    // The socket listens once bound; connections queue until the loop runs.
  }
  ~CannedServer() {
    server_.stop();
    thread_.join();
  }

  // The "Web API" base of this server.
  std::string base() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

  // Answers "/<module>!<action>.action" with body (status 200 unless given).
  void answer(const std::string& path, std::string body, int status = 200) {
    std::lock_guard lock(mutex_);
    answers_["/" + path] = {std::move(body), status};
  }

  std::vector<Request> requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
  }
  std::optional<Request> last(const std::string& path) const {
    std::lock_guard lock(mutex_);
    for (auto it = requests_.rbegin(); it != requests_.rend(); ++it) {
      if (it->path == "/" + path) return *it;
    }
    return std::nullopt;
  }
  std::size_t count(const std::string& path) const {
    std::lock_guard lock(mutex_);
    std::size_t n = 0;
    for (const auto& request : requests_)
      n += request.path == "/" + path;
    return n;
  }

 private:
  struct Answer {
    std::string body;
    int status = 200;
  };
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
  mutable std::mutex mutex_;
  std::map<std::string, Answer> answers_;
  std::vector<Request> requests_;
};

}  // namespace wandora::testing
