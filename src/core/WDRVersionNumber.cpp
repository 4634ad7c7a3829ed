/*
 * Turns dotted version texts into whole numbers and compares the numbers of the server's and the
 * running version.
 */
#include "core/WDRVersionNumber.h"

namespace wandora {

std::optional<long long> versionNumber(const std::string& version) {
  std::string digits;
  for (char c : version) {
    if (c == '.') continue;
    if (c < '0' || c > '9') return std::nullopt;
    digits += c;
  }
  // More than 18 digits could overflow stoll; any 18-digit number stays below the long long
  // maximum.
  if (digits.empty() || digits.size() > 18) return std::nullopt;
  return std::stoll(digits);
}

bool isNewerVersion(const std::string& serverVersion, const std::string& runningVersion) {
  auto server = versionNumber(serverVersion);
  auto running = versionNumber(runningVersion);
  return server && running && *server - *running > 0;
}

}  // namespace wandora
