#pragma once

#include <cstdint>
#include <span>

#include "store/records/WDRRecord.h"

namespace wandora {

// A member's personal guide, copied from the server (table MB_T_PERSONAL_NOTE).
struct WDRPersonalNote {
  static constexpr const char* kClassName = "WDRPersonalNote";

  std::int32_t noteId = 0;  // key
  OptionalText title;
  OptionalText content;
  OptionalText cityName;

  static std::span<const Field<WDRPersonalNote>> fields();
};

}  // namespace wandora
