#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "core/Json.h"
#include "store/records/WDRHotspot.h"
#include "store/records/WDRImg.h"
#include "store/records/WDRRecord.h"

namespace wandora {

// A scenic spot with spoken commentary (table SM_T_TRAVELSPOT, generic mapping).
struct WDRTravelSpot {
  static constexpr const char* kClassName = "WDRTravelSpot";

  std::int32_t travelSpotId = 0;  // key
  std::int32_t cityId = 0;
  OptionalText travelSpotName;
  OptionalText travelSpotIntro;
  OptionalText imgPath;
  OptionalText audioPath;
  std::vector<WDRHotspot> hotspotList;  // transient
  std::vector<WDRImg> imgList;          // transient
  std::int32_t isDownload = 0;
  double longitude = 0.0;
  double latitude = 0.0;
  std::int32_t mapLevel = 0;  // map zoom level for the spot
  double longitudeOffset = 0.0;
  double latitudeOffset = 0.0;
  std::int32_t isRecommend = 0;
  OptionalText level;     // grade
  double distance = 0.0;  // metres from the user

  // Transient: the "hotspotSpotList" and "imgList" arrays as received
  // (minified JSON), none when absent; the travel-spot service maps their
  // items into hotspotList and imgList.
  OptionalText hotspotSpotListJson;
  OptionalText imgListJson;

  // The spot of a server JSON object; none for a missing or empty object.
  static std::optional<WDRTravelSpot> dictionaryToTravelSpot(const std::optional<json::Value>& dictionary);

  static std::span<const Field<WDRTravelSpot>> fields();
};

}  // namespace wandora
