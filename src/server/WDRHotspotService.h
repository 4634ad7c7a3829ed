#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "store/records/WDRHotspot.h"

namespace wandora {

// The hotspot list of a city answer.
struct WDRRemoteHotspots {
  std::vector<WDRHotspot> hotspots;
  std::string updateDate;  // empty when the answer had none
  bool answered = false;   // the answer carried a "hotspots" list
};

// Hotspot lists, details and the nearby search. Every operation blocks on
// the server; call it from a worker.
class WDRHotspotService {
 public:
  // The city's stored hotspots after an incremental refresh from the server.
  static std::vector<WDRHotspot> getHotspotsByCity(std::int32_t cityId);
  static std::vector<WDRHotspot> getDBHotspotsByCity(std::int32_t cityId);
  static WDRRemoteHotspots getRemoteHotspotsByCity(std::int32_t cityId,
                                                   const std::optional<std::string>& updateDate);
  // The records of a hotspot list answer (what getRemoteHotspotsByCity reads).
  static WDRRemoteHotspots readHotspotList(const std::optional<std::string>& answer, std::int32_t cityId);
  // The hotspot with details and pictures: from the store when complete or
  // offline, otherwise fetched once and stored.
  static std::optional<WDRHotspot> getHotspotById(std::int32_t hotspotId);
  // As getHotspotById; a hotspot new to the store also becomes a channel node.
  static std::optional<WDRHotspot> getChanenlHotspotById(std::int32_t hotspotId);
  static std::optional<WDRHotspot> getRemoteHotspotById(std::int32_t hotspotId);
  // Nearby hotspots of the given type codes ("1,3"); none without an answer.
  static std::optional<std::vector<WDRHotspot>> GetFaceHotspotWithlat(float latitude, float longitude,
                                                                      const std::string& hotTypes, int count);

 private:
  static std::optional<WDRHotspot> detail(std::int32_t hotspotId, bool asChannel);
};

}  // namespace wandora
