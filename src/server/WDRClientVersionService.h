#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace wandora {

class WDRClientVersionService {
 public:
  // The newest client version and its description ("version", "updateDesc";
  // a missing key gives the text "(null)"); none without an answer.
  static std::optional<std::vector<std::string>> getNewVersion();

  // A version text with every "." removed, read as a whole number the way
  // the client always compared versions (leading digits; 0 without any).
  // So "1.3.0" is 130 and "1.3" is 13, which counts as lower than "1.2.9".
  static std::int64_t versionNumber(const std::string& version);
  // The server's version is newer by at least one.
  static bool isNewerVersion(const std::string& serverVersion, const std::string& runningVersion);
};

}  // namespace wandora
