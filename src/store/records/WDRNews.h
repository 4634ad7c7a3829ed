#pragma once

#include <span>

#include "store/records/WDRRecord.h"

namespace wandora {

// A received news item (table SY_NEWS; its ID is assigned by the database).
struct WDRNews {
  static constexpr const char* kClassName = "WDRNews";

  OptionalText n_time;
  OptionalText n_content;
  OptionalText n_title;

  static std::span<const Field<WDRNews>> fields();
};

}  // namespace wandora
