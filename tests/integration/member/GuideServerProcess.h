/*
 * Starts the guide server as a child process and keeps it alive for the object's lifetime. The
 * constructor makes a fresh temporary folder for the server's data and sends the child's standard
 * output into a pipe. It then spawns the program with port 0 and the demo flag, and reads that
 * output line by line until it has seen all three address lines or the output ends. The destructor
 * sends SIGTERM, waits for the child to exit, closes the pipe and deletes the folder. Copying is
 * disabled because two copies would stop the same child and delete the same folder.
 */
#pragma once

// Test helper: runs `wandora-guide-server --port 0 --demo` in a temporary
// data folder and reads the base addresses it prints.

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>

extern char** environ;

namespace wandora::testing {

class GuideServerProcess {
 public:
  explicit GuideServerProcess(const std::string& program) {
    // mkdtemp overwrites the trailing XXXXXX in place, so afterwards the array holds the path of
    // the folder it created.
    char pattern[] = "/tmp/wandora-member-it-XXXXXX";
    if (!mkdtemp(pattern)) throw std::runtime_error("no data folder");
    data_ = pattern;
    int out[2];
    if (pipe(out) != 0) throw std::runtime_error("no pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // In the child, the pipe's write end becomes standard output and the read end is closed, so
    // only the parent can read what the server prints.
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::string dataDir = data_.string();
    const char* argv[] = {program.c_str(), "--port", "0", "--demo", "--data", dataDir.c_str(), nullptr};
    int rc = posix_spawn(&pid_, program.c_str(), &actions, nullptr, const_cast<char**>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent drops its own write end, so fgets sees end of file if the server exits before
    // printing its addresses, instead of blocking forever.
    close(out[1]);
    if (rc != 0) throw std::runtime_error("cannot start " + program);
    // The pipe stays open while the server runs, so later output cannot hit a
    // closed pipe.
    stream_ = fdopen(out[0], "r");
    FILE* stream = stream_;
    char line[512];
    // Stops when all three addresses are known or fgets returns null at end of output; a line
    // longer than 511 bytes is read in pieces.
    while ((webApi_.empty() || webSite_.empty() || webDimg_.empty()) && fgets(line, sizeof line, stream)) {
      std::string text(line);
      // Strips any mix of trailing newline and carriage return, so "Web site: X\r\n" leaves
      // exactly "X".
      while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.pop_back();
      // Only a line that starts with the prefix is taken; a later line with the same prefix
      // overwrites the earlier value.
      auto take = [&](const std::string& prefix, std::string& into) {
        if (text.rfind(prefix, 0) == 0) into = text.substr(prefix.size());
      };
      take("Web API: ", webApi_);
      take("Web site: ", webSite_);
      take("Web dimg: ", webDimg_);
    }
    // Only the API address is checked, so the site and dimg addresses can still be empty if the
    // output ended early.
    if (webApi_.empty()) throw std::runtime_error("the guide server did not start");
  }
  ~GuideServerProcess() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      int status = 0;
      waitpid(pid_, &status, 0);
    }
    if (stream_) fclose(stream_);
    // The error_code overload keeps the destructor from throwing when the folder cannot be
    // removed.
    std::error_code ignored;
    std::filesystem::remove_all(data_, ignored);
  }
  GuideServerProcess(const GuideServerProcess&) = delete;
  GuideServerProcess& operator=(const GuideServerProcess&) = delete;

  const std::string& webApi() const { return webApi_; }
  const std::string& webSite() const { return webSite_; }
  const std::string& webDimg() const { return webDimg_; }
  const std::filesystem::path& dataDir() const { return data_; }

 private:
  pid_t pid_ = -1;
  FILE* stream_ = nullptr;
  std::filesystem::path data_;
  std::string webApi_, webSite_, webDimg_;
};

}  // namespace wandora::testing
