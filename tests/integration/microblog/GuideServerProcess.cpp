/*
 * Starts the guide server binary as a child process with its standard output piped back, reads the
 * startup line to learn the base address and port, and on destruction sends SIGTERM and reaps the
 * child. The constructor blocks until a line with the "Web API: " prefix arrives or the output
 * ends; in the latter case it kills the child and throws, so a constructed object always has a
 * non-empty base.
 */
#include "GuideServerProcess.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <stdexcept>

namespace wandora::testing {

GuideServerProcess::GuideServerProcess() {
  int pipeFds[2];
  if (::pipe(pipeFds) != 0) throw std::runtime_error("pipe");
  pid_ = ::fork();
  if (pid_ < 0) throw std::runtime_error("fork");
  // The child points stdout at the pipe's write end before exec; _exit(127) runs only if exec
  // fails.
  if (pid_ == 0) {
    ::dup2(pipeFds[1], STDOUT_FILENO);
    ::close(pipeFds[0]);
    ::close(pipeFds[1]);
    ::execl(WANDORA_GUIDE_SERVER_BIN, WANDORA_GUIDE_SERVER_BIN, "--port", "0", "--demo",
            static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(pipeFds[1]);
  // The first line is "Web API: http://127.0.0.1:PORT/api/".
  out_ = ::fdopen(pipeFds[0], "r");
  char line[512];
  const std::string prefix = "Web API: ";
  while (std::fgets(line, sizeof line, out_) != nullptr) {
    std::string text(line);
    if (text.rfind(prefix, 0) != 0) continue;
    auto api = text.substr(prefix.size());
    while (!api.empty() && (api.back() == '\n' || api.back() == '\r'))
      api.pop_back();
    base_ = api.substr(0, api.size() - std::string("api/").size());
    auto colon = base_.rfind(':');
    port_ = std::stoi(base_.substr(colon + 1));
    break;
  }
  if (base_.empty()) {
    ::kill(pid_, SIGTERM);
    ::waitpid(pid_, nullptr, 0);
    std::fclose(out_);
    throw std::runtime_error("the guide server did not start");
  }
}

GuideServerProcess::~GuideServerProcess() {
  if (pid_ > 0) {
    ::kill(pid_, SIGTERM);
    ::waitpid(pid_, nullptr, 0);
  }
  if (out_ != nullptr) std::fclose(out_);
}

}  // namespace wandora::testing
