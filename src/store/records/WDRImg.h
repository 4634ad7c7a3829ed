#pragma once

#include <cstdint>
#include <span>

#include "store/records/WDRRecord.h"

namespace wandora {

// A picture of a note, a city, a hotspot or a travel spot (table SM_T_IMG).
struct WDRImg {
  static constexpr const char* kClassName = "WDRImg";
  // Owner kinds in `type`.
  static constexpr std::int32_t kTypeNote = 1;
  static constexpr std::int32_t kTypeCity = 2;
  static constexpr std::int32_t kTypeHotspot = 3;  // also travel spots

  std::int32_t imgId = 0;  // key
  OptionalText bigImg;
  OptionalText smaImg;
  OptionalText midImg;
  std::int32_t type = 0;   // owner kind
  std::int32_t objId = 0;  // owner's identifier
  OptionalText name;
  OptionalText title;
  OptionalText description;
  OptionalText formaterDes;  // transient: description formatted for a page
  std::int32_t imgHotspotId = 0;
  std::int32_t imgOrderId = 0;

  static std::span<const Field<WDRImg>> fields();
};

}  // namespace wandora
