#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "store/records/WDRImg.h"
#include "store/records/WDRRecord.h"

namespace wandora {

// A guide article (table SM_T_NOTE).
struct WDRNote {
  static constexpr const char* kClassName = "WDRNote";

  std::int32_t noteId = 0;  // key
  std::int32_t noteTypeId = 0;
  OptionalText content;
  OptionalText title;
  std::int32_t cityId = 0;
  OptionalText cityName;
  std::int32_t isDownload = 0;  // 1 when the content is stored
  std::int32_t isMoreImg = 0;   // 1 picture article, 0 text article
  std::int32_t hotspotId = 0;
  OptionalText hotspotName;
  std::int32_t imgCount = 0;
  OptionalText intro;
  OptionalText smaImg;
  OptionalText notice;
  std::int32_t linkToCity = 0;
  OptionalText updateDate;       // time of the last change on the server
  std::vector<WDRImg> imgArray;  // transient
  std::int32_t recome = 0;       // recommended
  OptionalText fomatterContent;  // transient: content formatted for a page
  std::int32_t order = 0;        // display order
  std::int32_t channelId = 0;    // transient

  static std::span<const Field<WDRNote>> fields();
};

}  // namespace wandora
