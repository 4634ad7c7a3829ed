#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>

#include "core/Json.h"
#include "packages/PackageTransaction.h"

namespace wandora {

// Maps the JSON of a city package (and of the online city-information answer)
// to guide records and writes them inside the caller's transaction, so one
// package is imported all or nothing. A key whose value is JSON null counts as
// absent; lists that are not arrays import nothing.
class WDRCitySync {
 public:
  // The spoken note and time that "hotspot_line.json" gives each itinerary
  // hotspot (a hotspot on several lines keeps the last line's). Read before
  // the hotspots are written, they go into the hotspot rows with the rest, so
  // the lines need not write those rows again; `written` marks the ones that
  // were.
  struct PlayNote {
    std::optional<std::string> note;
    std::optional<std::string> time;
    bool written = false;
  };
  using PlayNotes = std::unordered_map<std::int32_t, PlayNote>;
  static PlayNotes readPlayNotes(const json::Value& lines);

  // "city_info.json": writes the city row (update or insert) and answers its
  // id; 0 (nothing written) when the object has no "id". The installer
  // passes isDownload 1, which takes the place of the file's value.
  static std::int32_t synCityToDatabase(PackageTransaction& tx, const json::Value& city,
                                        std::optional<std::int32_t> isDownload = std::nullopt);
  static void synNoteTypesToDatabase(PackageTransaction& tx, const json::Value& list, std::int32_t cityId);
  static void synNotesToDatabase(PackageTransaction& tx, const json::Value& list, std::int32_t cityId);
  static void synImgsToDatabase(PackageTransaction& tx, const json::Value& list, std::int32_t cityId);
  static void synHotspotsToDatabase(PackageTransaction& tx, const json::Value& list, std::int32_t cityId,
                                    PlayNotes* playNotes = nullptr);
  static void synChannelInfoToDatabase(PackageTransaction& tx, const json::Value& list);
  // "hotspot_line.json": also writes play note and time into stored hotspots
  // (except those the hotspot writer already wrote them into).
  static void synChannelLineToDatabase(PackageTransaction& tx, const json::Value& list,
                                       const PlayNotes* playNotes = nullptr);
  static void synTravelLineToDatabase(PackageTransaction& tx, const json::Value& list);
  static void synTravelSpotToDatebase(PackageTransaction& tx, const json::Value& list);
  static void synHotspotSpotToDatebase(PackageTransaction& tx, const json::Value& list);
  // "listHotspotType" of the online answer (packages carry none).
  static void synHotspotTypesToDatabase(PackageTransaction& tx, const json::Value& list);
};

}  // namespace wandora
