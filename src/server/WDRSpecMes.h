#pragma once

#include <cstdint>

#include "store/records/WDRRecord.h"

namespace wandora {

// A special message: a time-limited notice of a city (not stored).
struct WDRSpecMes {
  std::int32_t id = 0;
  OptionalText title;
  OptionalText content;
  std::int32_t cityId = 0;
  OptionalText cityName;
  OptionalText updateDate;
  OptionalText intro;
  OptionalText pic;
  std::int32_t recome = 0;
  double latitude = 0.0;
  double longitude = 0.0;
};

}  // namespace wandora
