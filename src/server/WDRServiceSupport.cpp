#include "server/WDRServiceSupport.h"

#include <ctime>

#include "platform/Context.h"

namespace wandora::service {

std::string nowText() {
  auto wall = platform::ctx().clock->wallNow();
  std::time_t t = std::chrono::system_clock::to_time_t(wall);
  std::tm tm{};
  localtime_r(&t, &tm);
  char buffer[32];
  std::strftime(buffer, sizeof buffer, "%Y-%m-%d %H:%M:%S", &tm);
  return buffer;
}

std::optional<json::Document> parse(const std::optional<std::string>& answer) {
  if (!answer) return std::nullopt;
  return json::Document::parse(*answer);
}

std::optional<std::string> post(const WDREndpoint& endpoint, const WDRRequestParams& params) {
  auto url = WDRHttpAPI::urlFor(endpoint);
  if (!url) return std::nullopt;
  return WDRHttpAPI::postRequest(*url, params);
}

std::optional<std::string> sentDate(const std::optional<WDRUpdateConnect>& record) {
  if (!record || !record->updateDate || record->updateDate->empty()) return std::nullopt;
  return record->updateDate;
}

}  // namespace wandora::service
