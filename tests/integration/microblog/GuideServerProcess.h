#pragma once

#include <sys/types.h>

#include <cstdio>
#include <string>

namespace wandora::testing {

// wandora-guide-server started on an ephemeral loopback port for the life
// of the object (stopped with SIGTERM afterwards).
class GuideServerProcess {
 public:
  GuideServerProcess();
  ~GuideServerProcess();
  GuideServerProcess(const GuideServerProcess&) = delete;
  GuideServerProcess& operator=(const GuideServerProcess&) = delete;

  // "http://127.0.0.1:PORT/"
  const std::string& base() const { return base_; }
  int port() const { return port_; }

 private:
  pid_t pid_ = -1;
  std::FILE* out_ = nullptr;  // kept open so the server never writes into a closed pipe
  std::string base_;
  int port_ = 0;
};

}  // namespace wandora::testing
