#pragma once

#include <cstdint>
#include <span>

#include "store/records/WDRRecord.h"

namespace wandora {

// The date of the last answer to one server request, so the next request asks
// only for changes (table SM_T_UPDATE_CONNECT; a row is identified by objId
// and connectUrl).
struct WDRUpdateConnect {
  static constexpr const char* kClassName = "WDRUpdateConnect";

  std::int32_t connectId = 0;  // key
  std::int32_t objId = 0;      // the object the request is about (city, member)
  OptionalText connectUrl;     // the request address
  OptionalText updateDate;     // the date the server gave with its last answer

  static std::span<const Field<WDRUpdateConnect>> fields();
};

}  // namespace wandora
