/*
 * Typed access to the position values in the app cache, plus one update step that writes them in a
 * fixed order. convertAndStore first shifts the delivered position through the guide server and
 * stores the shifted one. Only for the map tab does it also store the raw position and the city
 * looked up from the shifted pair.
 */
#include "geo/WDRPositionSession.h"

#include "geo/SessionKeys.h"
#include "geo/WDRCoordinateConversion.h"
#include "geo/WDRLocationFunctions.h"
#include "server/WDRAppCache.h"

namespace wandora {

std::optional<platform::Location> WDRPositionSession::coordinate() {
  return WDRAppCache::getCacheValueAs<platform::Location>(kKeyCoordinate);
}

std::optional<platform::Location> WDRPositionSession::noExcursionCoordinate() {
  return WDRAppCache::getCacheValueAs<platform::Location>(kKeyNoExcursionCoordinate);
}

std::optional<std::string> WDRPositionSession::locationCity() {
  return WDRAppCache::getCacheValueAs<std::string>(kKeyLocationCity);
}

void WDRPositionSession::setCoordinate(const platform::Location& location) {
  WDRAppCache::setCacheValue(location, kKeyCoordinate);
}

void WDRPositionSession::setNoExcursionCoordinate(const platform::Location& location) {
  WDRAppCache::setCacheValue(location, kKeyNoExcursionCoordinate);
}

void WDRPositionSession::setLocationCity(const std::string& upperCaseName) {
  WDRAppCache::setCacheValue(upperCaseName, kKeyLocationCity);
}

platform::Location WDRPositionSession::convertAndStore(const platform::Location& delivered, bool mapTab) {
  const platform::Location converted = WDRCoordinateConversion::fromEarthToMars(delivered);
  setCoordinate(converted);
  if (mapTab) {
    setNoExcursionCoordinate(delivered);
    // A failed or empty lookup stores an empty locality, which replaces any city stored before.
    setLocationCity(
        WDRLocationFunctions::getCityNameFromlatlng({converted.latitude, converted.longitude}).locality);
  }
  return converted;
}

}  // namespace wandora
