#pragma once

#include <cstdint>
#include <span>

#include "store/records/WDRRecord.h"

namespace wandora {

// A favourite (table SM_T_HOUSE, generic mapping).
struct WDRHouse {
  static constexpr const char* kClassName = "WDRHouse";

  std::int32_t houseId = 0;    // key
  std::int32_t favId = 0;      // the favourite's identifier on the server
  std::int32_t memberId = 0;   // owner; 0 for favourites kept without login
  std::int32_t channelId = 0;  // channel record of the favourite object
  std::int32_t isSync = 0;     // 1 when the server knows the current state
  std::int32_t isValid = 0;    // 1 for a live favourite
  std::int32_t objType = 0;    // kind of the object

  static std::span<const Field<WDRHouse>> fields();
};

}  // namespace wandora
