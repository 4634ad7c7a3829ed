#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>

namespace wandora::testing {

// A wandora-guide-server with the demo data on an ephemeral loopback port,
// started for the life of the object (and stopped by its process id).
class GuideServerProcess {
 public:
  GuideServerProcess();
  ~GuideServerProcess();
  GuideServerProcess(const GuideServerProcess&) = delete;
  GuideServerProcess& operator=(const GuideServerProcess&) = delete;

  const std::string& webApi() const { return webApi_; }
  const std::string& webSite() const { return webSite_; }
  const std::string& webDimg() const { return webDimg_; }
  std::filesystem::path dataDir() const { return data_; }
  // The package file as the server holds it.
  std::filesystem::path packageFile(const std::string& name) const { return data_ / "site" / "api" / name; }

  // Switches a fault on ("drop=1000@hangzhou.zip") or all faults off.
  void fault(const std::string& spec);
  void clearFaults();

 private:
  void admin(const std::string& path, const std::string& body);

  pid_t pid_ = -1;
  std::filesystem::path data_;
  std::string webApi_, webSite_, webDimg_;
};

}  // namespace wandora::testing
