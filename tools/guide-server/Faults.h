#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace guide {

// Failure modes the server can be switched into, so clients can be tested
// against every failure over a real socket. A fault applies to every request
// whose path contains `path` (all requests when it is empty).
struct Fault {
  enum class Kind { kDelay, kHttp500, kBadJson, kNullLists, kDrop, kEmpty, kHuge, kRedirect, kPortal };
  Kind kind = Kind::kDelay;
  long value = 0;  // milliseconds for delay, bytes for drop and huge
  std::string path;

  // "delay=250", "http500", "badjson", "nulllists", "drop=100", "empty",
  // "huge=52428800" (an answer of that many bytes that is not JSON),
  // "redirect" (a redirect to the same address, without end), "portal" (the
  // login page of a Wi-Fi network's captive portal, with 200, for every
  // request but the admin switches) (":" may stand for "="), each
  // optionally followed by "@" and a path fragment ("http500@hotspot!").
  static std::optional<Fault> parse(const std::string& text);
};

class Faults {
 public:
  void add(const Fault& fault);
  void clear();
  std::vector<Fault> matching(const std::string& path) const;

 private:
  mutable std::mutex mutex_;
  std::vector<Fault> faults_;
};

}  // namespace guide
