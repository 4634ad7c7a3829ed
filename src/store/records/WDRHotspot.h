#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "store/records/WDRImg.h"
#include "store/records/WDRRecord.h"

namespace wandora {

// A point of interest: sight, restaurant, hotel, shop (table SM_T_HOTSPOT).
struct WDRHotspot {
  static constexpr const char* kClassName = "WDRHotspot";

  std::int32_t hotspotId = 0;  // key
  OptionalText hotspotName;
  std::int32_t hotspotTypeId = 0;
  double latitude = 0.0;
  double longitude = 0.0;
  double latiudeOffset = 0.0;  // map-system latitude (name spelled so)
  double longitudeOffset = 0.0;
  OptionalText audioPath;    // spoken commentary
  OptionalText description;  // long text with in-line link markup
  std::int32_t level = 0;    // grade
  OptionalText mail;
  OptionalText phone;
  OptionalText fax;
  OptionalText bookphone;
  OptionalText website;
  OptionalText address;
  std::int32_t imgCount = 0;
  OptionalText smaImg;
  OptionalText intro;
  std::vector<WDRImg> imgArray;  // transient
  double distance = 0.0;         // transient: metres from the user
  std::int32_t isDownload = 0;   // 1 when the full detail is stored
  std::int32_t cityId = 0;
  OptionalText fomatterDescription;  // transient: description formatted for a page
  std::int32_t isRecommend = 0;
  std::int32_t currentScore = 0;
  std::int32_t evaCount = 0;  // number of ratings
  std::int32_t totScore = 0;  // sum of ratings
  OptionalText tag;
  std::int32_t childLevel = 0;  // transient
  std::int32_t channelId = 0;
  std::int32_t channelOrderId = 0;
  std::int32_t channelPId = 0;
  std::int32_t channelType = 0;
  OptionalText refPrice;
  OptionalText prePrice;
  OptionalText businessEnd;
  OptionalText businessStart;
  std::int32_t isSigned = 0;  // transient: check-in mark
  OptionalText playTime;
  OptionalText playNote;

  static std::span<const Field<WDRHotspot>> fields();
};

}  // namespace wandora
