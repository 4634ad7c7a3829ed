#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "core/Json.h"
#include "server/WDRWeather.h"
#include "store/records/WDRCity.h"

namespace wandora {

// The city catalogue, city information (online and from the store) and the
// weather. Every operation blocks on the server; call it from a worker.
class WDRCityService {
 public:
  // The full catalogue: every city of the answer written whole (update or
  // insert), in answer order; empty on failure.
  static std::vector<WDRCity> getAllCitys();
  // The refreshed catalogue: published, valid cities written, keeping the
  // stored download mark and history date; then every stored city.
  static std::vector<WDRCity> getCitysByUpdate();
  // City information from the server imported into the store, then the
  // assembled city from the store.
  static std::optional<WDRCity> getDataFromServer(std::int32_t cityId);
  // The stored city with its note types (each with its notes) and pictures.
  static std::optional<WDRCity> getDataFromDatabase(std::int32_t cityId);
  // Stamps the city's history date with the current time.
  static void synCityUpdate(std::int32_t cityId);
  static std::optional<WDRWeather> getCityWeather(std::int32_t cityId);

  // Mappings from server and package JSON into the store. Each writes its
  // list in one transaction and reports whether the rows committed;
  // synCityToDatabase returns the city id (0 when absent or not written).
  static std::int32_t synCityToDatabase(const std::optional<json::Value>& city);
  static bool synNoteTypesToDatabase(const std::vector<json::Value>& types, std::int32_t cityId);
  static bool synNotesToDatabase(const std::vector<json::Value>& notes, std::int32_t cityId);
  static bool synImgsToDatabase(const std::vector<json::Value>& imgs, std::int32_t cityId);
  static bool synHotspotTypesToDatabase(const std::vector<json::Value>& types);
};

}  // namespace wandora
