#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <random>

#include "platform/Context.h"
#include "platform/DataArea.h"
#include "platform/Log.h"
#include "platform/SystemServices.h"

namespace platform {

void LinuxProcessExit::exit(int status) {
  log().flush();
  std::exit(status);
}

void RecordingProcessExit::exit(int status) {
  std::lock_guard lock(mutex_);
  statuses_.push_back(status);
}

std::vector<int> RecordingProcessExit::statuses() const {
  std::lock_guard lock(mutex_);
  return statuses_;
}

bool XdgUrlOpener::openURL(const std::string& url) {
  const bool desktop = std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
  if (!desktop || url.rfind("tel:", 0) == 0) {
    log().info("open url (no handler here): {}", url);
    return false;
  }
  pid_t pid = fork();
  if (pid < 0) return false;
  if (pid == 0) {
    // Detach so the opener outlives neither us nor leaves a zombie behind.
    if (fork() == 0) {
      // The browser gets the umask the user gave us, not the data area's.
      ::umask(inheritedUmask());
      execlp("xdg-open", "xdg-open", url.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    _exit(0);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return true;
}

bool RecordingUrlOpener::openURL(const std::string& url) {
  std::lock_guard lock(mutex_);
  urls_.push_back(url);
  return true;
}

std::vector<std::string> RecordingUrlOpener::urls() const {
  std::lock_guard lock(mutex_);
  return urls_;
}

namespace {

// A random token made once per data area and kept there, so the server sees
// one device across launches.
std::vector<std::uint8_t> installationToken() {
  const auto file = ctx().home / "push-token";
  std::vector<std::uint8_t> token;
  {
    std::ifstream in(file, std::ios::binary);
    token.assign(std::istreambuf_iterator<char>(in), {});
  }
  if (token.size() == 32) return token;
  token.resize(32);
  std::random_device random;
  for (auto& byte : token)
    byte = static_cast<std::uint8_t>(random());
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(token.data()), static_cast<std::streamsize>(token.size()));
  return token;
}

}  // namespace

void LocalPushService::registerForRemoteNotifications(TokenHandler onToken, ErrorHandler onError) {
  std::string failure;
  {
    std::lock_guard lock(mutex_);
    failure = failure_;
  }
  if (!failure.empty()) {
    ctx().mainLoop->post([onError, failure] {
      if (onError) onError(failure);
    });
    return;
  }
  auto token = installationToken();
  ctx().mainLoop->post([onToken, token] {
    if (onToken) onToken(token);
  });
}

void LocalPushService::setBadgeNumber(int number) {
  std::lock_guard lock(mutex_);
  badge_ = number;
}

int LocalPushService::badgeNumber() const {
  std::lock_guard lock(mutex_);
  return badge_;
}

void LocalPushService::failWith(std::string error) {
  std::lock_guard lock(mutex_);
  failure_ = std::move(error);
}

std::string describeToken(const std::vector<std::uint8_t>& token) {
  static const char* digits = "0123456789abcdef";
  std::string text = "<";
  for (std::size_t i = 0; i < token.size(); ++i) {
    if (i > 0 && i % 4 == 0) text += ' ';
    text += digits[token[i] >> 4];
    text += digits[token[i] & 15];
  }
  text += '>';
  return text;
}

namespace {

template <typename T, typename Default>
T& serviceOrDefault(const char* name) {
  auto context = current();
  if (auto found = context->service<T>(name)) return *found;
  // One default per process; the context keeps no reference so tests can
  // install their own at any time.
  static Default fallback;
  return fallback;
}

}  // namespace

ProcessExit& processExit() {
  return serviceOrDefault<ProcessExit, LinuxProcessExit>("processExit");
}
UrlOpener& urlOpener() {
  return serviceOrDefault<UrlOpener, XdgUrlOpener>("urlOpener");
}
PushService& pushService() {
  return serviceOrDefault<PushService, LocalPushService>("pushService");
}

}  // namespace platform
