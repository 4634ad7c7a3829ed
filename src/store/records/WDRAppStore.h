#pragma once

#include <cstdint>
#include <span>

#include "store/records/WDRRecord.h"

namespace wandora {

// A persistent session value (table SM_T_APP_STORE).
struct WDRAppStore {
  static constexpr const char* kClassName = "WDRAppStore";

  std::int32_t storeId = 0;  // never read back
  OptionalText key;
  OptionalText value;

  static std::span<const Field<WDRAppStore>> fields();
};

}  // namespace wandora
