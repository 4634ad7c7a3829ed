#pragma once

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>
#include <string_view>

#include "geo/Coordinate.h"
#include "geo/WDRLocation.h"

namespace wandora {

// Geocoding through the map provider ("/maps/api/geocode/json" under the
// configured map provider address). Both calls block; run them off the
// interface thread.
class WDRLocationFunctions {
 public:
  static constexpr const char* kGeocodePath = "/maps/api/geocode/json";

  // Position of a place name: geometry.location of the first result; (0, 0)
  // when the request fails or there is no result.
  static Coordinate getCityLoactionByName(const std::string& name);
  // Locality (and sublocality) of a position in upper case; an empty record
  // when the request fails or there is no result.
  static WDRLocation getCityNameFromlatlng(const Coordinate& coordinate);

  // The request addresses (values percent-encoded as form data).
  static std::optional<std::string> geocodeAddressForName(const std::string& name);
  static std::optional<std::string> geocodeAddressForCoordinate(const Coordinate& coordinate);

  // Readers of a geocoding answer (exposed for the tests).
  static Coordinate readPosition(std::string_view answer);
  static WDRLocation readLocation(std::string_view answer);
};

// ASCII letters in upper / lower case; other bytes (UTF-8) unchanged.
std::string upperCased(std::string_view text);
std::string lowerCased(std::string_view text);

namespace detail {
inline std::string_view textOf(const std::string& text) {
  return text;
}
inline std::string_view textOf(const std::optional<std::string>& text) {
  return text ? std::string_view(*text) : std::string_view();
}
}  // namespace detail

// The user's city among `cities` (records or pointers to records with a
// `pinyin`): the first whose pinyin in upper case equals the recognised name.
// An empty name matches nothing. Returns an iterator (end() when none).
template <typename Range>
auto findCityByLocality(Range& cities, std::string_view locality) {
  auto end = std::end(cities);
  if (locality.empty()) return end;
  return std::find_if(std::begin(cities), end, [&](const auto& item) {
    if constexpr (requires { item->pinyin; }) {
      return item && upperCased(detail::textOf(item->pinyin)) == locality;
    } else {
      return upperCased(detail::textOf(item.pinyin)) == locality;
    }
  });
}

}  // namespace wandora
