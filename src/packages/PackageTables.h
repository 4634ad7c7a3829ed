#pragma once

#include <string>

#include "packages/PackageTransaction.h"
#include "store/records/WDRChannel.h"
#include "store/records/WDRCity.h"
#include "store/records/WDRHotspot.h"
#include "store/records/WDRHotspotLine.h"
#include "store/records/WDRHotspotSpot.h"
#include "store/records/WDRHotspotType.h"
#include "store/records/WDRImg.h"
#include "store/records/WDRNote.h"
#include "store/records/WDRNoteType.h"
#include "store/records/WDRTravelLine.h"
#include "store/records/WDRTravelSpot.h"

namespace wandora {

// The statements that write imported records, with the column order of each
// guide table, run inside a PackageTransaction. Every write replaces the row
// with the same key, so importing twice leaves one row per key: tables keyed
// by an INTEGER PRIMARY KEY use INSERT OR REPLACE (the same result as a
// delete by key followed by the insert, in one statement); the note types,
// which have no primary key, are deleted by id and city first.
class PackageTables {
 public:
  // Records are taken by value: their texts are moved into the statement.
  // Update when a row with the city's id exists, insert otherwise.
  static bool writeCity(PackageTransaction& tx, WDRCity city, bool exists);
  static bool replaceNoteType(PackageTransaction& tx, WDRNoteType noteType);
  static bool replaceNote(PackageTransaction& tx, WDRNote note);
  static bool deleteNote(PackageTransaction& tx, std::int32_t noteId);
  static bool replaceImg(PackageTransaction& tx, WDRImg img);
  static bool replaceHotspot(PackageTransaction& tx, WDRHotspot hotspot);
  static bool replaceHotspotType(PackageTransaction& tx, WDRHotspotType type);
  // Play note and play time of a stored hotspot (no row changes when the
  // hotspot is not stored).
  static bool updateHotspotPlay(PackageTransaction& tx, std::int32_t hotspotId, OptionalText playNote,
                                OptionalText playTime);

  // Tables of the generic record mapping: delete by key (when the key is not
  // 0), then insert all persistent fields.
  static bool replace(PackageTransaction& tx, const WDRChannel& record);
  static bool replace(PackageTransaction& tx, const WDRHotspotLine& record);
  static bool replace(PackageTransaction& tx, const WDRTravelLine& record);
  static bool replace(PackageTransaction& tx, const WDRTravelSpot& record);
  static bool replace(PackageTransaction& tx, const WDRHotspotSpot& record);

  static constexpr const char* kChannelTable = "SM_T_CHANNEL";
  static constexpr const char* kHotspotLineTable = "SM_T_HOTSPOTLINE";
  static constexpr const char* kTravelLineTable = "SM_T_TRAVELLINE";
  static constexpr const char* kTravelSpotTable = "SM_T_TRAVELSPOT";
  static constexpr const char* kHotspotSpotTable = "SM_T_TRAVELSPOTSPOT";
};

}  // namespace wandora
