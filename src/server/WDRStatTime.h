#pragma once

#include <chrono>
#include <string>

namespace wandora {

// Local-time texts of the statistics and news records.
class WDRStatTime {
 public:
  // "yyyy-MM-dd HH:mm:ss"
  static std::string dateTime(std::chrono::system_clock::time_point when);
  // "yyyyMMddHHmmss"
  static std::string compact(std::chrono::system_clock::time_point when);
  // The context clock's wall time.
  static std::chrono::system_clock::time_point now();
};

}  // namespace wandora
