#pragma once

#include <optional>
#include <string>

#include "platform/Location.h"

namespace wandora {

// The session values that carry the user's position between screens, with
// their types: "KEY_COORDINATE" and "KEY_NOEXCURSION_COORDINATE" hold a
// platform::Location, "KEY_LOCATION_CITY" a std::string (upper case).
class WDRPositionSession {
 public:
  static std::optional<platform::Location> coordinate();
  static std::optional<platform::Location> noExcursionCoordinate();
  static std::optional<std::string> locationCity();

  static void setCoordinate(const platform::Location& location);
  static void setNoExcursionCoordinate(const platform::Location& location);
  static void setLocationCity(const std::string& upperCaseName);

  // One update of the map tab's and route screen's position pipeline:
  // shifts the delivered (world) position into the map system and stores it
  // as "KEY_COORDINATE"; with `mapTab` also stores the delivered position as
  // "KEY_NOEXCURSION_COORDINATE" and the locality of the shifted position as
  // "KEY_LOCATION_CITY". Returns the shifted position. Blocks on the guide
  // server and the map provider: call it from a worker thread.
  static platform::Location convertAndStore(const platform::Location& delivered, bool mapTab);
};

}  // namespace wandora
