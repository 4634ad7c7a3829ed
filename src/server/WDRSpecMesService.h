#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "server/WDRSpecMes.h"

namespace wandora {

// Special messages of a city (not stored). Blocks on the server; call it from
// a worker.
class WDRSpecMesService {
 public:
  // None when there is no answer or "smList" is null; empty when it is missing.
  static std::optional<std::vector<WDRSpecMes>> getList(std::int32_t cityId);
  static std::optional<WDRSpecMes> getSpecMes(std::int32_t messageId);
};

}  // namespace wandora
