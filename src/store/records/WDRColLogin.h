#pragma once

#include <cstdint>
#include <span>

#include "store/records/WDRRecord.h"

namespace wandora {

// A launch waiting for upload (table COL_T_LOGIN).
struct WDRColLogin {
  static constexpr const char* kClassName = "WDRColLogin";

  OptionalText ip;
  OptionalText imsi;         // device identifier
  std::int32_t loginId = 0;  // key
  OptionalText latitude;     // "%f" of the position, or empty
  OptionalText longitude;
  std::int32_t memberId = 0;   // 0 when not logged in
  OptionalText createDateStr;  // "yyyy-MM-dd HH:mm:ss"
  OptionalText version;        // application version
  std::int32_t isSync = 0;     // 1 once uploaded
  OptionalText tokenId;        // identifier of the launch
  std::int32_t market = 0;     // distribution market

  static std::span<const Field<WDRColLogin>> fields();
};

}  // namespace wandora
