/*
 * Owns a guide-server child process for tests. It makes a scratch data folder, forks and execs the
 * server binary with its standard output on a pipe, and reads lines until the "Web API: " line
 * gives the address. The destructor sends SIGTERM, waits for the child and deletes the folder.
 * Copying is deleted so that only one object ever owns the process and the folder.
 */
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

// Runs `wandora-guide-server --port 0 --demo` in a fresh data folder and reads
// the base addresses it prints once it listens. Stopped with SIGTERM.
class GuideServerProcess {
 public:
  GuideServerProcess() {
    char pattern[] = "/tmp/wandora-geo-test-XXXXXX";
    // mkdtemp replaces the XXXXXX in place, so pattern holds the new folder's name afterwards.
    if (!mkdtemp(pattern)) throw std::runtime_error("no data folder");
    data_ = pattern;
    int out[2];
    if (pipe(out) != 0) throw std::runtime_error("no pipe");
    pid_ = fork();
    if (pid_ == 0) {
      // In the child, standard output is moved onto the pipe's write end, and both original ends
      // are closed before exec.
      dup2(out[1], STDOUT_FILENO);
      close(out[0]);
      close(out[1]);
      execl(WANDORA_GUIDE_SERVER, WANDORA_GUIDE_SERVER, "--port", "0", "--demo", "--data", data_.c_str(),
            static_cast<char*>(nullptr));
      // Reached only if exec failed; _exit leaves the parent's buffers and exit handlers alone.
      _exit(127);
    }
    // The parent closes its write end so that fgets sees end of file if the child exits without
    // printing, instead of blocking.
    close(out[1]);
    FILE* lines = fdopen(out[0], "r");
    char line[512];
    while (lines && std::fgets(line, sizeof line, lines)) {
      std::string text(line);
      while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.pop_back();
      if (text.rfind("Web API: ", 0) == 0) {
        // 9 is the length of "Web API: ".
        webApi_ = text.substr(9);
        break;
      }
    }
    if (lines) std::fclose(lines);  // the server only prints its addresses
    if (webApi_.empty()) throw std::runtime_error("guide server did not start");
  }

  ~GuideServerProcess() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      int status = 0;
      waitpid(pid_, &status, 0);
    }
    std::error_code ignored;
    std::filesystem::remove_all(data_, ignored);
  }

  GuideServerProcess(const GuideServerProcess&) = delete;
  GuideServerProcess& operator=(const GuideServerProcess&) = delete;

  // "http://127.0.0.1:PORT/api/"
  const std::string& webApi() const { return webApi_; }
  // "http://127.0.0.1:PORT": the same server plays the map provider.
  std::string root() const { return webApi_.substr(0, webApi_.size() - std::string("/api/").size()); }

 private:
  // Stays -1 until fork; the destructor signals only a positive id, so kill is never called with
  // -1, which would target every permitted process.
  pid_t pid_ = -1;
  std::filesystem::path data_;
  std::string webApi_;
};
