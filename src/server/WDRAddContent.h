#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "server/WDRMember.h"

namespace wandora {

// A supplement (additional information) to a guide content.
struct WDRAddContent {
  WDRMember member;  // only memberId is used
  std::optional<std::string> content;
  std::int32_t commentType = 2;  // 2: a hotspot
  std::int32_t targetId = 0;
};

}  // namespace wandora
