#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "core/Json.h"
#include "platform/Location.h"
#include "store/records/WDRImg.h"
#include "store/records/WDRRecord.h"

namespace wandora {

// A node of a city's content tree (table SM_T_CHANNEL, generic mapping).
struct WDRChannel {
  static constexpr const char* kClassName = "WDRChannel";

  std::int32_t channelId = 0;  // key
  std::int32_t parentId = 0;   // 0 at the top
  OptionalText name;
  OptionalText engName;
  OptionalText code;
  OptionalText icon;
  OptionalText iconSelect;
  std::int32_t type = 0;
  std::int32_t imageCount = 0;
  OptionalText intro;
  OptionalText content;
  std::int32_t orderId = 0;
  std::int32_t isValid = 0;
  std::int32_t isDownload = 0;
  std::int32_t childCount = 0;
  double latitude = 0.0;
  double longitude = 0.0;
  double latitudeOffset = 0.0;
  double longitudeOffset = 0.0;
  OptionalText audioPath;
  OptionalText tag;
  std::vector<WDRImg> imgArray;  // transient
  std::int32_t cityId = 0;
  OptionalText cityName;
  std::int32_t objId = 0;  // the object the channel shows
  std::int32_t showType = 0;
  double distance = 0.0;  // metres from the user
  std::int32_t isPub = 0;

  // The channel of a server JSON object; none for a missing or empty object.
  static std::optional<WDRChannel> dictionaryToChannel(const std::optional<json::Value>& dictionary);

  // Metres to the position, kept in `distance`; a channel without a position
  // (latitude and longitude both 0) keeps its distance and answers 0.
  double getDistance(const platform::Location& position);

  // Channels with a positive distance, nearest first, then the others in
  // their input order.
  static std::vector<WDRChannel> sortByDistance(std::vector<WDRChannel> channels,
                                                const platform::Location& position);

  static std::span<const Field<WDRChannel>> fields();
};

}  // namespace wandora
