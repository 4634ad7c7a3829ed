/*
 * Starts the guide server as a child process, learns its three URLs from its first output lines,
 * and stops it on destruction, also removing its data folder. Fault switches are posted to the
 * admin endpoints on the API host.
 */
#include "GuideServerProcess.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include <httplib.h>

namespace wandora::testing {

namespace fs = std::filesystem;

GuideServerProcess::GuideServerProcess() {
  // mkdtemp needs a writable array, since it replaces the X characters in place.
  char pattern[] = "/tmp/wandora-guide-test-XXXXXX";
  if (!mkdtemp(pattern)) throw std::runtime_error("no temporary folder");
  data_ = pattern;
  int out[2];
  if (pipe(out) != 0) throw std::runtime_error("no pipe");
  pid_ = fork();
  if (pid_ == 0) {
    // The child's stdout goes into the pipe so the parent can read the printed URLs.
    dup2(out[1], STDOUT_FILENO);
    close(out[0]);
    close(out[1]);
    // With port 0 the server picks its own port, and the printed URLs are the only way to learn
    // it.
    execl(WANDORA_GUIDE_SERVER, WANDORA_GUIDE_SERVER, "--port", "0", "--demo", "--data", data_.c_str(),
          static_cast<char*>(nullptr));
    // Reached only if exec fails; _exit skips the exit handlers and flushes copied from the
    // parent.
    _exit(127);
  }
  close(out[1]);
  FILE* lines = fdopen(out[0], "r");
  char buffer[512];
  // Reads until all three URLs are seen; output that ends before that means the server did not
  // start.
  while (fgets(buffer, sizeof buffer, lines)) {
    std::string line(buffer);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
      line.pop_back();
    auto take = [&](const std::string& prefix, std::string& into) {
      if (line.rfind(prefix, 0) == 0) into = line.substr(prefix.size());
    };
    take("Web API: ", webApi_);
    take("Web site: ", webSite_);
    take("Web dimg: ", webDimg_);
    if (!webApi_.empty() && !webSite_.empty() && !webDimg_.empty()) break;
  }
  fclose(lines);
  if (webDimg_.empty()) throw std::runtime_error("the guide server did not start");
}

GuideServerProcess::~GuideServerProcess() {
  if (pid_ > 0) {
    kill(pid_, SIGTERM);
    int status = 0;
    waitpid(pid_, &status, 0);
  }
  std::error_code ec;
  fs::remove_all(data_, ec);
}

void GuideServerProcess::admin(const std::string& path, const std::string& body) {
  const auto host = webApi_.substr(0, webApi_.find('/', std::string("http://").size()));
  httplib::Client client(host);
  auto result = client.Post(path, body, "application/x-www-form-urlencoded");
  if (!result || result->status != 200) throw std::runtime_error("admin call failed: " + path);
}

void GuideServerProcess::fault(const std::string& spec) {
  admin("/admin/fault", "spec=" + spec);
}
void GuideServerProcess::clearFaults() {
  admin("/admin/clear", "");
}

}  // namespace wandora::testing
