#pragma once

#include <optional>
#include <string>

#include "store/records/WDRHotspot.h"
#include "store/records/WDRImg.h"
#include "store/records/WDRNote.h"

namespace wandora {

// The page texts of the guide content records: their content formatted with
// the markup rules (kept in the record's transient field) and the JSON
// objects the pages are given.
class WDRRecordTexts {
 public:
  using Text = std::optional<std::string>;

  // The description with telephone, map and navigation markup turned into
  // buttons; stored in `fomatterDescription`. None for an empty description.
  static Text getFormatterDescription(WDRHotspot& hotspot);
  // The note's content formatted the same way; stored in `fomatterContent`.
  static Text getFormatterContent(WDRNote& note);
  // The picture's description formatted the same way; stored in `formaterDes`.
  static Text getFormatterContent(WDRImg& image);

  // The picture object for "changeContent" (its description formatted afresh).
  static std::string convertImgToString(WDRImg& image);

  // The hotspot object for "getHotspotInfo" (description formatted afresh).
  static std::string hotspotObject(WDRHotspot& hotspot);
  // The formatted content for "getNoteInfo" (formatted afresh).
  static Text noteContent(WDRNote& note);
};

}  // namespace wandora
