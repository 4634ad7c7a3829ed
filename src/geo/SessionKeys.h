#pragma once

namespace wandora {

// Memory-cache keys of the session that carry the user's position between
// screens.
// The last known position (map system on the map tab and route screen, as
// delivered elsewhere), a platform::Location.
inline constexpr const char* kKeyCoordinate = "KEY_COORDINATE";
// The position as delivered by the location service (world system).
inline constexpr const char* kKeyNoExcursionCoordinate = "KEY_NOEXCURSION_COORDINATE";
// The recognised city name in upper case (reverse-geocoded locality).
inline constexpr const char* kKeyLocationCity = "KEY_LOCATION_CITY";

}  // namespace wandora
