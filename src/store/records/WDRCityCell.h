#pragma once

#include <cstdint>
#include <span>

#include "store/records/WDRRecord.h"

namespace wandora {

// The state of a city package download (table SM_T_CITYCELL, generic mapping).
struct WDRCityCell {
  static constexpr const char* kClassName = "WDRCityCell";

  std::int32_t cityId = 0;  // key
  OptionalText cityName;
  OptionalText downloadBytes;   // bytes received, as text
  OptionalText totalBytes;      // bytes in total, as text
  OptionalText slideValue;      // progress value, as text
  OptionalText urlStr;          // package address
  std::int32_t isDownload = 0;  // download state

  static std::span<const Field<WDRCityCell>> fields();
};

}  // namespace wandora
