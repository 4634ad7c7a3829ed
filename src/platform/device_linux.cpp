/*
 * Gives the device a 40-character lowercase hex identifier, made once, stored in device-id under
 * home and read back afterwards. It also reports the kernel release cut to major.minor.
 */
#include <sys/utsname.h>

#include <fstream>
#include <mutex>
#include <random>

#include "platform/Device.h"

namespace platform {

LinuxDevice::LinuxDevice(std::filesystem::path home) : home_(std::move(home)) {}

std::string LinuxDevice::identifier() {
  static std::mutex mutex;
  std::lock_guard lock(mutex);
  const auto file = home_ / "device-id";
  {
    std::ifstream in(file);
    std::string stored;
    // A stored value of any other length is replaced by a newly made one.
    if (in >> stored && stored.size() == 40) return stored;
  }
  std::random_device random;
  static const char* kHex = "0123456789abcdef";
  std::string made;
  for (int i = 0; i < 40; ++i) made += kHex[random() % 16];
  std::error_code ignored;
  std::filesystem::create_directories(home_, ignored);
  std::ofstream(file, std::ios::trunc) << made;
  return made;
}

std::string LinuxDevice::systemVersion() {
  utsname info{};
  if (uname(&info) != 0) return "0";
  std::string release = info.release;
  std::string version;
  int dots = 0;
  for (char c : release) {
    if (c == '.') {
      // For example, the release 6.5.0-generic gives "6.5": the second dot or the first non-digit
      // ends the version.
      if (++dots == 2) break;
    } else if (c < '0' || c > '9') {
      break;
    }
    version += c;
  }
  return version.empty() ? "0" : version;
}

}  // namespace platform
