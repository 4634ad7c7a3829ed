#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <spdlog/spdlog.h>

namespace platform {

// The system's one logger ("wandora"). Log lines that the product defines are
// written verbatim; secrets are never passed to it.
spdlog::logger& log();

// After closeLog() every line is dropped (the logger itself is never
// destroyed, so threads still running at exit can call it safely);
// openLog() lets lines through again.
void closeLog();
void openLog();

// Collects the text of every line logged while it exists (tests read them).
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<std::string> lines() const;
  bool contains(const std::string& text) const;  // a line containing text
  void clear();

 private:
  class Sink;
  std::shared_ptr<Sink> sink_;
};

}  // namespace platform
