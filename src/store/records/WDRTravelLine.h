#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/Json.h"
#include "store/records/WDRHotspot.h"
#include "store/records/WDRRecord.h"

namespace wandora {

// An itinerary over one or more days (table SM_T_TRAVELLINE, generic mapping).
struct WDRTravelLine {
  static constexpr const char* kClassName = "WDRTravelLine";

  std::int32_t travelLineId = 0;  // key
  std::int32_t cityId = 0;
  OptionalText lineName;
  OptionalText lineIntro;
  OptionalText smaImg;
  OptionalText attention;  // the line's notes
  std::int32_t days = 0;   // number of days
  OptionalText travelService;
  OptionalText linePrice;
  std::int32_t isDownload = 0;
  // Transient: the day number as decimal text ("1", "2", ...) to that day's
  // hotspots in order, filled by the travel-line service.
  std::map<std::string, std::vector<WDRHotspot>> hotspotDic;
  // Transient: the "hotspotLineMap" object as received (minified JSON), none
  // when the answer had none; the service maps its items into hotspotDic.
  OptionalText hotspotLineMapJson;
  std::int32_t isPublish = 0;
  std::int32_t isValid = 0;

  // The line of a server JSON object (always published and valid); none for a
  // missing or empty object.
  static std::optional<WDRTravelLine> dictionaryToTravelLine(const std::optional<json::Value>& dictionary);

  static std::span<const Field<WDRTravelLine>> fields();
};

}  // namespace wandora
