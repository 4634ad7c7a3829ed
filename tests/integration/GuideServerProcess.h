#pragma once

#include <sys/wait.h>
#include <unistd.h>
#include <csignal>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

namespace wandora::testing {

// The built reference guide server, started on an ephemeral loopback port
// with the demo data in a fresh folder; stopped (SIGTERM) when destroyed.
class GuideServerProcess {
 public:
  explicit GuideServerProcess(const std::vector<std::string>& extra = {}) {
    char folder[] = "/tmp/wandora-itest-XXXXXX";
    if (mkdtemp(folder) == nullptr) throw std::runtime_error("mkdtemp");
    data_ = folder;
    int out[2];
    if (pipe(out) != 0) throw std::runtime_error("pipe");
    std::vector<std::string> args = {WANDORA_GUIDE_SERVER, "--port", "0", "--demo", "--data", data_};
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
    FILE* stream = fdopen(out[0], "r");
    char line[512];
    while ((api_.empty() || site_.empty() || dimg_.empty()) &&
           std::fgets(line, sizeof line, stream) != nullptr) {
      std::string text(line);
      while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.pop_back();
      take(text, "Web API: ", api_);
      take(text, "Web site: ", site_);
      take(text, "Web dimg: ", dimg_);
    }
    std::fclose(stream);
    if (api_.empty() || site_.empty() || dimg_.empty()) {
      stop();
      throw std::runtime_error("the guide server did not report its addresses");
    }
  }
  ~GuideServerProcess() {
    stop();
    std::string command = "rm -rf '" + data_ + "'";
    if (std::system(command.c_str()) != 0) std::perror("rm");
  }
  GuideServerProcess(const GuideServerProcess&) = delete;
  GuideServerProcess& operator=(const GuideServerProcess&) = delete;

  const std::string& api() const { return api_; }
  const std::string& site() const { return site_; }
  const std::string& dimg() const { return dimg_; }
  // http://127.0.0.1:<port>/ for the admin switches.
  std::string base() const { return api_.substr(0, api_.size() - 4); }

 private:
  static void take(const std::string& line, const std::string& prefix, std::string& into) {
    if (line.rfind(prefix, 0) == 0) into = line.substr(prefix.size());
  }
  void stop() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
  }

  pid_t pid_ = -1;
  std::string data_, api_, site_, dimg_;
};

}  // namespace wandora::testing
