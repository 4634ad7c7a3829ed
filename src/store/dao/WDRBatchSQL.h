#pragma once

#include <string>
#include <utility>

#include "store/dao/SqlValue.h"

namespace wandora {

// One statement of a batch with its parameters.
struct WDRBatchSQL {
  std::string sql;
  SqlParams params;

  WDRBatchSQL() = default;
  WDRBatchSQL(std::string s, SqlParams p) : sql(std::move(s)), params(std::move(p)) {}
};

}  // namespace wandora
