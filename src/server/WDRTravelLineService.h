#pragma once

#include <cstdint>
#include <optional>

#include "core/Json.h"
#include "store/records/WDRTravelLine.h"

namespace wandora {

// Itineraries with their hotspots day by day. Blocks on the server; call it
// from a worker.
class WDRTravelLineService {
 public:
  // The line with hotspotDic filled ("1", "2", ... to that day's hotspots).
  static std::optional<WDRTravelLine> requestTravelLineByTravelLineId(std::int32_t lineId);
  // A hotspot of a "hotspotLineMap" day list.
  static WDRHotspot dictionaryToHotspot(const json::Value& item);
};

}  // namespace wandora
