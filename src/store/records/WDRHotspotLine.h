#pragma once

#include <cstdint>
#include <span>

#include "store/records/WDRRecord.h"

namespace wandora {

// A hotspot on one day of a travel line (table SM_T_HOTSPOTLINE, generic
// mapping). The hotspot is the key, so it belongs to at most one line and day.
struct WDRHotspotLine {
  static constexpr const char* kClassName = "WDRHotspotLine";

  std::int32_t hotspotId = 0;  // key
  std::int32_t lineId = 0;
  std::int32_t day = 0;  // day number within the line

  static std::span<const Field<WDRHotspotLine>> fields();
};

}  // namespace wandora
