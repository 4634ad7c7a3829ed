/*
 * Gives the program one spdlog logger that writes in colour to stderr, and lets callers mute it
 * and capture what it logs. log() builds the logger on its first call, and every other function
 * goes through it. A LogCapture adds its own sink to that logger for as long as it exists, so it
 * sees only messages logged between its construction and its destruction.
 */
#include "platform/Log.h"

#include <algorithm>

#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>

namespace platform {

namespace {
constexpr auto kLevel = spdlog::level::debug;
}

spdlog::logger& log() {
  // Deliberately never destroyed: detached workers may log while static
  // objects are torn down at exit.
  // (The holder stays reachable, so leak checkers do not report it.)
  static auto* logger = [] {
    // The shared_ptr is allocated on the heap and never freed, so the logger outlives every static
    // destructor. The lambda runs once, on the first call.
    auto* made = new std::shared_ptr<spdlog::logger>(spdlog::stderr_color_mt("wandora"));
    (*made)->set_pattern("%H:%M:%S.%e %^%l%$ %v");
    (*made)->set_level(kLevel);
    return made;
  }();
  return **logger;
}

void closeLog() {
  log().flush();
  log().set_level(spdlog::level::off);
}

void openLog() {
  log().set_level(kLevel);
}

class LogCapture::Sink final : public spdlog::sinks::base_sink<std::mutex> {
 public:
  std::vector<std::string> lines() {
    std::lock_guard lock(mutex_);
    return lines_;
  }
  void clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
  }

 protected:
  // base_sink calls this with its own mutex_ held, so lines() and clear() take the same mutex and
  // never see a half-made update.
  void sink_it_(const spdlog::details::log_msg& msg) override {
    lines_.emplace_back(msg.payload.data(), msg.payload.size());
  }
  void flush_() override {}

 private:
  std::vector<std::string> lines_;
};

LogCapture::LogCapture() : sink_(std::make_shared<Sink>()) {
  log().sinks().push_back(sink_);
}

LogCapture::~LogCapture() {
  auto& sinks = log().sinks();
  sinks.erase(std::remove(sinks.begin(), sinks.end(), sink_), sinks.end());
}

std::vector<std::string> LogCapture::lines() const {
  return sink_->lines();
}

// An empty text matches any captured line, so contains("") is false only when nothing has been
// captured.
bool LogCapture::contains(const std::string& text) const {
  for (const auto& line : sink_->lines()) {
    if (line.find(text) != std::string::npos) return true;
  }
  return false;
}

void LogCapture::clear() {
  sink_->clear();
}

}  // namespace platform
