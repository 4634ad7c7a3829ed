#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "geo/Coordinate.h"
#include "platform/Location.h"
#include "screens/common/CommentaryDownload.h"
#include "server/WDRSpecMes.h"
#include "store/records/WDRCity.h"
#include "store/records/WDRHotspot.h"

namespace wandora {

// The calls the map screens make into the rest of the system, one table of
// the app context so a test replaces single calls (a server that answers, a
// download that fails) and keeps the others. The defaults are the real
// services. Entries marked "blocks" run on a worker.
struct MapServices {
  static MapServices defaults();

  std::function<std::shared_ptr<const WDRCity>()> currentCity;
  // The current city's hotspots held by the session.
  std::function<std::vector<WDRHotspot>()> sessionHotspots;
  // Blocks: the stored city with this lower-case pinyin.
  std::function<std::optional<WDRCity>(const std::string& pinyin)> localCity;
  // Blocks: a city's hotspots (refreshed from the server when reachable).
  std::function<std::vector<WDRHotspot>(std::int32_t cityId)> hotspotsByCity;
  // Blocks: nearby hotspots of the type codes ("1,3"); none without an answer.
  std::function<std::optional<std::vector<WDRHotspot>>(double latitude, double longitude,
                                                       const std::string& types, int count)>
      nearbyHotspots;
  // Blocks: one hotspot with its details.
  std::function<std::optional<WDRHotspot>(std::int32_t hotspotId)> hotspotById;
  // Blocks: the position pipeline of a delivered (world) position; stores
  // the session values and returns the map-system position.
  std::function<platform::Location(const platform::Location& delivered, bool mapTab)> convertPosition;
  // Blocks: a map-system position back to the world system.
  std::function<platform::Location(const platform::Location& mapPosition)> marsToEarth;
  // Blocks: the position of a place name; (0, 0) when unknown.
  std::function<Coordinate(const std::string& name)> geocode;
  // Blocks: fetches an address into a file (through "<file>.tmp", renamed
  // when complete, a partial one resumed); false when it failed.
  std::function<CommentaryFetch(const std::string& url, const std::string& file,
                                std::function<void(double fraction)> progress)>
      downloadFile;
  // Blocks: records the seconds listened to a hotspot's commentary.
  std::function<void(std::int32_t hotspotId, double seconds)> recordListening;
  // Blocks: the route's points from the origin (none: the default origin)
  // to the destination's world pair; none when no route was found.
  std::function<std::optional<std::vector<platform::Location>>(
      const std::optional<platform::Location>& origin, const Coordinate& destination)>
      route;
  // Blocks: the special messages of a city; none without an answer.
  std::function<std::optional<std::vector<WDRSpecMes>>(std::int32_t cityId)> specialMessages;
  // Blocks: one special message with its text.
  std::function<std::optional<WDRSpecMes>(std::int32_t messageId)> specialMessage;
  // The hour of the local clock, 0 to 23.
  std::function<int()> hourOfDay;
};

}  // namespace wandora
