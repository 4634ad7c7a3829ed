#pragma once

#include <cstdint>
#include <optional>

#include "core/Json.h"
#include "store/records/WDRTravelSpot.h"

namespace wandora {

// Scenic spots with their hotspots, pictures and commentary. Blocks on the
// server; call it from a worker.
class WDRTravelSpotService {
 public:
  static std::optional<WDRTravelSpot> requestTravelSpotByTravelSpotId(std::int32_t spotId);
  // A hotspot of a "hotspotSpotList".
  static WDRHotspot dictionaryToHotspot(const json::Value& item);
  // A picture of an "imgList".
  static WDRImg dictionaryToImg(const json::Value& item);
};

}  // namespace wandora
