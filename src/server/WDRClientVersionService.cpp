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
  // An error page or a broken answer is no answer: read as "(null)" it would
  // tell the user that the running version is the newest.
  auto document = json::Document::parse(*answer);
  if (!document || !document->root().isObject()) return std::nullopt;
  auto root = document->root();
  return std::vector<std::string>{root.string("version").value_or("(null)"),
                                  root.string("updateDesc").value_or("(null)")};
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
