#include "server/WDRStatTime.h"

#include <ctime>

#include "platform/Context.h"

namespace wandora {
namespace {

std::string format(std::chrono::system_clock::time_point when, const char* pattern) {
  std::time_t seconds = std::chrono::system_clock::to_time_t(when);
  std::tm local{};
  localtime_r(&seconds, &local);
  char buffer[32];
  auto n = std::strftime(buffer, sizeof buffer, pattern, &local);
  return std::string(buffer, n);
}

}  // namespace

std::string WDRStatTime::dateTime(std::chrono::system_clock::time_point when) {
  return format(when, "%Y-%m-%d %H:%M:%S");
}

std::string WDRStatTime::compact(std::chrono::system_clock::time_point when) {
  return format(when, "%Y%m%d%H%M%S");
}

std::chrono::system_clock::time_point WDRStatTime::now() {
  auto& context = platform::ctx();
  return context.clock ? context.clock->wallNow() : std::chrono::system_clock::now();
}

}  // namespace wandora
