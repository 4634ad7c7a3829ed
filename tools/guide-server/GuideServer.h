#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "Faults.h"
#include "GuideDb.h"
#include "server/WDRApiEndpoints.h"

namespace guide {

// The reference guide server: application calls under /api/, the "Web site"
// file area under /site/ and the "Web dimg" area under /dimg/, and /admin/ to
// switch faults on and off. Endpoint modules register themselves through
// api(); each module lives in its own file under modules/.
class GuideServer {
 public:
  explicit GuideServer(std::filesystem::path dataDir);

  GuideDb& db() { return *db_; }
  Faults& faults() { return faults_; }
  const std::filesystem::path& dataDir() const { return dataDir_; }
  // The newest client version the server reports; empty: the app's own.
  const std::string& advertisedVersion() const { return advertisedVersion_; }
  void setAdvertisedVersion(std::string version) { advertisedVersion_ = std::move(version); }
  std::filesystem::path siteDir() const { return dataDir_ / "site"; }
  std::filesystem::path dimgDir() const { return dataDir_ / "dimg"; }

  using ApiHandler = std::function<nlohmann::json(const httplib::Request&)>;
  // Serves one application call (POST, and GET for convenience) answering
  // with the JSON the handler returns, after applying the active faults.
  void api(const wandora::WDREndpoint& endpoint, ApiHandler handler);
  // The same for a fixed path outside /api/ (the map provider's interfaces).
  void json(const std::string& path, ApiHandler handler);

  // The underlying server, for modules whose answers are not JSON (pages,
  // redirects, pictures, the emulated microblog services).
  httplib::Server& http() { return http_; }

  // Binds to host:port (0 picks a free port); returns the bound port or -1.
  int bind(const std::string& host, int port);
  void listen();
  void stop();

  std::string apiUrl() const { return base_ + "api/"; }
  std::string siteUrl() const { return base_ + "site/"; }
  std::string dimgUrl() const { return base_ + "dimg/"; }

  // The server's clock as the text it hands out as update dates.
  static std::string now();

 private:
  void serveJson(const std::string& pattern, ApiHandler handler);
  void serveFile(const std::filesystem::path& root, const httplib::Request& req, httplib::Response& res);
  // Answers as a Wi-Fi network's captive portal when that fault is on; true
  // when it did.
  bool answerAsPortal(const httplib::Request& req, httplib::Response& res);
  // Applies the faults that match the request; true when the answer is final.
  bool applyFaults(const httplib::Request& req, httplib::Response& res, std::string& body,
                   const std::string& contentType);

  std::filesystem::path dataDir_;
  std::string advertisedVersion_;
  std::unique_ptr<GuideDb> db_;
  Faults faults_;
  httplib::Server http_;
  int listenSocket_ = -1;
  std::string base_;
};

// Request helpers shared by the modules.
std::optional<long long> intParam(const httplib::Request& req, const std::string& name);
std::optional<double> doubleParam(const httplib::Request& req, const std::string& name);
std::optional<std::string> textParam(const httplib::Request& req, const std::string& name);

}  // namespace guide
