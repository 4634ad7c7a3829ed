#pragma once

#include <optional>
#include <string>

namespace wandora {

// A version text read as one whole number after every "." is removed
// ("1.3.0" -> 130, "1.3" -> 13). Texts of unequal length therefore compare
// oddly (1.3 is "older" than 1.2.9); that is how the server's versions have
// always been compared, so it is kept. None when no digits remain or the
// text holds anything but digits and dots.
std::optional<long long> versionNumber(const std::string& version);

// Whether the server's version is newer than the running one (its number is
// larger by at least 1). False when either cannot be read.
bool isNewerVersion(const std::string& serverVersion, const std::string& runningVersion);

}  // namespace wandora
