#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "core/Json.h"
#include "store/records/WDRRecord.h"

namespace wandora {

// A check-in activity of a city (table SM_T_ACTIVITY).
struct WDRActivity {
  static constexpr const char* kClassName = "WDRActivity";

  std::int32_t activityId = 0;  // key
  std::int32_t cityId = 0;
  OptionalText name;
  OptionalText intro;
  OptionalText imgPath;
  OptionalText prizeName;
  OptionalText prizeImgPath;
  OptionalText startDate;
  OptionalText endDate;
  OptionalText sponsor;
  OptionalText content;
  std::int32_t count = 0;  // prize count

  // The activity of a server JSON object; none for a missing or empty object.
  static std::optional<WDRActivity> dictionaryToActivity(const std::optional<json::Value>& dictionary);

  static std::span<const Field<WDRActivity>> fields();
};

}  // namespace wandora
