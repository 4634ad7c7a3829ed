#pragma once

#include <cstdint>
#include <span>

#include "store/records/WDRRecord.h"

namespace wandora {

// A content view waiting for upload (table COL_T_CONTENT).
struct WDRColContent {
  static constexpr const char* kClassName = "WDRColContent";

  std::int32_t contentId = 0;  // key
  OptionalText loginId;        // token of the launch the view happened in
  std::int32_t objId = 0;      // viewed object
  std::int32_t type = 0;       // kind of object
  std::int32_t count = 0;      // number of views
  OptionalText audioTime;      // listening time
  OptionalText createDateStr;
  std::int32_t isSync = 0;

  static std::span<const Field<WDRColContent>> fields();
};

}  // namespace wandora
