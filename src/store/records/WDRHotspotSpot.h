#pragma once

#include <cstdint>
#include <span>

#include "store/records/WDRRecord.h"

namespace wandora {

// A hotspot of a travel spot (table SM_T_TRAVELSPOTSPOT, generic mapping).
// The hotspot is the key, so it belongs to at most one travel spot.
struct WDRHotspotSpot {
  static constexpr const char* kClassName = "WDRHotspotSpot";

  std::int32_t hotspotId = 0;      // key
  std::int32_t hotspotSpotId = 0;  // identifier of the link
  std::int32_t spotId = 0;         // the travel spot

  static std::span<const Field<WDRHotspotSpot>> fields();
};

}  // namespace wandora
