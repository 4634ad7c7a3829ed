#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "store/records/WDRNote.h"
#include "store/records/WDRNoteList.h"
#include "store/records/WDRRecord.h"

namespace wandora {

// A note type of a city (table SM_T_NOTE_TYPE, identified by ID and CITY_ID).
struct WDRNoteType {
  static constexpr const char* kClassName = "WDRNoteType";

  std::int32_t noteTypeId = 0;
  std::int32_t cityId = 0;
  OptionalText name;
  OptionalText img;       // icon path
  OptionalText localImg;  // transient
  std::int32_t displayType = 0;
  std::int32_t orderId = 0;
  WDRNoteList noteArray;         // transient; may be read on first use
  std::int32_t hotspotType = 0;  // hotspot type the note type stands for
  OptionalText tags;

  static std::span<const Field<WDRNoteType>> fields();
};

}  // namespace wandora
