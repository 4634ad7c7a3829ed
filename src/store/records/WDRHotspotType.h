#pragma once

#include <cstdint>
#include <span>

#include "store/records/WDRRecord.h"

namespace wandora {

// A hotspot type (table SM_T_HOTSPOT_TYPE).
struct WDRHotspotType {
  static constexpr const char* kClassName = "WDRHotspotType";

  std::int32_t hotspotTypeId = 0;
  OptionalText name;
  std::int32_t parentId = 0;  // parent type
  std::int32_t orderId = 0;   // display order
  OptionalText tags;

  static std::span<const Field<WDRHotspotType>> fields();
};

}  // namespace wandora
