#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "server/WDRAddContent.h"

namespace wandora {

// Supplements (additional information) to guide contents.
class WDRAddContentService {
 public:
  static bool addAddContent(const WDRAddContent& addContent);
};

}  // namespace wandora
