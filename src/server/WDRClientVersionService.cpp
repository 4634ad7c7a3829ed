#include "server/WDRClientVersionService.h"

#include <cctype>

#include "core/Json.h"
#include "server/WDRHttpAPI.h"

namespace wandora {

std::optional<std::vector<std::string>> WDRClientVersionService::getNewVersion() {
  auto url = WDRHttpAPI::urlFor(endpoints::kVersionIphoneClient);
  if (!url) return std::nullopt;
  auto answer = WDRHttpAPI::postRequest(*url, std::optional<std::string>());
  if (!answer) return std::nullopt;
  std::string version = "(null)";
  std::string description = "(null)";
  if (auto document = json::Document::parse(*answer)) {
    auto root = document->root();
    version = root.string("version").value_or("(null)");
    description = root.string("updateDesc").value_or("(null)");
  }
  return std::vector<std::string>{version, description};
}

std::int64_t WDRClientVersionService::versionNumber(const std::string& version) {
  std::string digits;
  for (char c : version)
    if (c != '.') digits += c;
  std::size_t i = 0;
  while (i < digits.size() && std::isspace(static_cast<unsigned char>(digits[i])))
    ++i;
  bool negative = false;
  if (i < digits.size() && (digits[i] == '-' || digits[i] == '+')) negative = digits[i++] == '-';
  std::int64_t value = 0;
  for (; i < digits.size() && std::isdigit(static_cast<unsigned char>(digits[i])); ++i) {
    if (value > (INT64_MAX - 9) / 10) break;  // saturate rather than overflow
    value = value * 10 + (digits[i] - '0');
  }
  return negative ? -value : value;
}

bool WDRClientVersionService::isNewerVersion(const std::string& serverVersion,
                                             const std::string& runningVersion) {
  return versionNumber(serverVersion) - versionNumber(runningVersion) > 0;
}

}  // namespace wandora
