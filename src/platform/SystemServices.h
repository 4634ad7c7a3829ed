#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace platform {

// Ends the process. Screens call it (the "退出" buttons); tests install a
// recording one so the test process survives.
class ProcessExit {
 public:
  virtual ~ProcessExit() = default;
  virtual void exit(int status) = 0;
};

class LinuxProcessExit final : public ProcessExit {
 public:
  void exit(int status) override;
};

class RecordingProcessExit final : public ProcessExit {
 public:
  void exit(int status) override;
  std::vector<int> statuses() const;

 private:
  mutable std::mutex mutex_;
  std::vector<int> statuses_;
};

// Opens an address outside the application (web, store, mail, telephone).
// Callers ask the user before dialling: the opener itself never asks.
class UrlOpener {
 public:
  virtual ~UrlOpener() = default;
  virtual bool openURL(const std::string& url) = 0;
};

// xdg-open on a desktop session; without a display the address is only
// logged. "tel:" has no desktop handler and is logged as well.
class XdgUrlOpener final : public UrlOpener {
 public:
  bool openURL(const std::string& url) override;
};

class RecordingUrlOpener final : public UrlOpener {
 public:
  bool openURL(const std::string& url) override;
  std::vector<std::string> urls() const;

 private:
  mutable std::mutex mutex_;
  std::vector<std::string> urls_;
};

// Push registration and the application badge. The local provider hands out
// a stable per-installation token; arrivals are injected by whoever owns the
// transport (tests, or a future push bridge).
class PushService {
 public:
  virtual ~PushService() = default;
  using TokenHandler = std::function<void(const std::vector<std::uint8_t>& token)>;
  using ErrorHandler = std::function<void(const std::string& error)>;
  // Answers on the interface thread with the device token or an error.
  virtual void registerForRemoteNotifications(TokenHandler onToken, ErrorHandler onError) = 0;
  virtual void setBadgeNumber(int number) = 0;
  virtual int badgeNumber() const = 0;
};

class LocalPushService final : public PushService {
 public:
  void registerForRemoteNotifications(TokenHandler onToken, ErrorHandler onError) override;
  void setBadgeNumber(int number) override;
  int badgeNumber() const override;
  // When set, registration fails with this text (tests of the error path).
  void failWith(std::string error);

 private:
  mutable std::mutex mutex_;
  int badge_ = 0;
  std::string failure_;
};

// The text form of a token as the platform prints raw bytes: hexadecimal in
// angle brackets, a blank after every four bytes ("<0a1b2c3d 4e5f6071>").
std::string describeToken(const std::vector<std::uint8_t>& token);

// The services of the current context (Linux ones when none was installed).
ProcessExit& processExit();
UrlOpener& urlOpener();
PushService& pushService();

}  // namespace platform
