#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

namespace wandora::testing {

// The built reference guide server (WANDORA_GUIDE_SERVER), started on an
// ephemeral loopback port with the demo data in a fresh folder and stopped
// (SIGTERM) when destroyed. Given a data folder, it runs on that folder and
// leaves it in place, so a later server can be started on the same data.
class GuideServerProcess {
 public:
  explicit GuideServerProcess(const std::vector<std::string>& extra = {}, const std::string& dataDir = {}) {
    if (dataDir.empty()) {
      char folder[] = "/tmp/wandora-itest-XXXXXX";
      if (mkdtemp(folder) == nullptr) throw std::runtime_error("mkdtemp");
      data_ = folder;
      ownsData_ = true;
    } else {
      data_ = dataDir;
    }
    int out[2];
    if (pipe(out) != 0) throw std::runtime_error("pipe");
    std::vector<std::string> args = {WANDORA_GUIDE_SERVER, "--port", "0", "--demo", "--data", data_.string()};
    args.insert(args.end(), extra.begin(), extra.end());
    pid_ = fork();
    if (pid_ == 0) {
      dup2(out[1], STDOUT_FILENO);
      close(out[0]);
      close(out[1]);
      std::vector<char*> argv;
      for (auto& a : args)
        argv.push_back(a.data());
      argv.push_back(nullptr);
      execv(argv[0], argv.data());
      _exit(127);
    }
    close(out[1]);
    // The pipe stays open while the server runs, so its later output cannot
    // hit a closed pipe.
    output_ = fdopen(out[0], "r");
    char line[512];
    while ((api_.empty() || site_.empty() || dimg_.empty()) &&
           std::fgets(line, sizeof line, output_) != nullptr) {
      std::string text(line);
      while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.pop_back();
      take(text, "Web API: ", api_);
      take(text, "Web site: ", site_);
      take(text, "Web dimg: ", dimg_);
    }
    if (api_.empty() || site_.empty() || dimg_.empty()) {
      stop();
      throw std::runtime_error("the guide server did not report its addresses");
    }
  }
  ~GuideServerProcess() {
    stop();
    if (!ownsData_) return;
    std::error_code ignored;
    std::filesystem::remove_all(data_, ignored);
  }
  GuideServerProcess(const GuideServerProcess&) = delete;
  GuideServerProcess& operator=(const GuideServerProcess&) = delete;

  const std::string& api() const { return api_; }
  const std::string& site() const { return site_; }
  const std::string& dimg() const { return dimg_; }
  // http://127.0.0.1:<port>/ for the admin switches.
  std::string base() const { return api_.substr(0, api_.size() - 4); }
  // The client configuration that points at this server: its three guide
  // addresses and its emulations of the three microblog services.
  std::map<std::string, std::string> clientConfig() const {
    return {{"Web API", api_},
            {"Web site", site_},
            {"Web dimg", dimg_},
            {"Sina API", base() + "sina/"},
            {"Tencent API", base() + "tencent/"},
            {"NetEase API", base() + "netease/"}};
  }
  const std::filesystem::path& dataDir() const { return data_; }
  // A package file as the server holds it.
  std::filesystem::path packageFile(const std::string& name) const { return data_ / "site" / "api" / name; }

 private:
  static void take(const std::string& line, const std::string& prefix, std::string& into) {
    if (line.rfind(prefix, 0) == 0) into = line.substr(prefix.size());
  }
  void stop() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      int status = 0;
      waitpid(pid_, &status, 0);
      pid_ = -1;
    }
    if (output_ != nullptr) std::fclose(output_);
    output_ = nullptr;
  }

  pid_t pid_ = -1;
  FILE* output_ = nullptr;
  bool ownsData_ = false;
  std::filesystem::path data_;
  std::string api_, site_, dimg_;
};

}  // namespace wandora::testing
