/*
 * Builds geocoding request addresses for the map provider, posts them and reads the first result
 * of the JSON answer. A name lookup goes through geocodeAddressForName and readPosition to a
 * coordinate. A position lookup goes through geocodeAddressForCoordinate and readLocation to an
 * upper-case locality record. A failure at any step gives an empty value rather than an error, so
 * callers check for (0, 0) or an empty locality. upperCased and lowerCased change only ASCII
 * letters.
 */
#include "geo/WDRLocationFunctions.h"

#include <cstdio>

#include "core/Json.h"
#include "geo/GeoHttp.h"
#include "platform/Log.h"

namespace wandora {

namespace {

// Only the first result is used; a missing or empty results array gives none.
std::optional<json::Value> firstResult(const json::Document& document) {
  auto results = document.root().array("results");
  if (results.empty()) return std::nullopt;
  return results.front();
}

}  // namespace

std::string upperCased(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    // Bytes outside a to z stay as they are, so multi-byte UTF-8 letters survive: "São" becomes
    // "SãO".
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

std::string lowerCased(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

std::optional<std::string> WDRLocationFunctions::geocodeAddressForName(const std::string& name) {
  auto base = GeoHttp::mapProviderBase();
  if (!base) return std::nullopt;
  return *base + kGeocodePath + "?address=" + GeoHttp::formEncode(name) + "&sensor=true";
}

std::optional<std::string> WDRLocationFunctions::geocodeAddressForCoordinate(const Coordinate& coordinate) {
  auto base = GeoHttp::mapProviderBase();
  if (!base) return std::nullopt;
  char latlng[96];
  // "%lf" writes six decimals, so 30.25 becomes "30.250000". language=en asks the provider for
  // English names.
  std::snprintf(latlng, sizeof latlng, "%lf,%lf", coordinate.latitude, coordinate.longitude);
  return *base + kGeocodePath + "?latlng=" + GeoHttp::formEncode(latlng) + "&sensor=true&language=en";
}

Coordinate WDRLocationFunctions::readPosition(std::string_view answer) {
  auto document = json::Document::parse(answer);
  if (!document) return {};
  auto result = firstResult(*document);
  if (!result) return {};
  auto geometry = result->get("geometry");
  auto location = geometry ? geometry->get("location") : std::nullopt;
  if (!location) return {};
  auto lat = location->number("lat");
  auto lng = location->number("lng");
  // Both lat and lng must be numbers; if either is missing the result is (0, 0), as for any other
  // failure.
  if (!lat || !lng) return {};
  return {*lat, *lng};
}

WDRLocation WDRLocationFunctions::readLocation(std::string_view answer) {
  WDRLocation location;
  auto document = json::Document::parse(answer);
  if (!document) return location;
  auto result = firstResult(*document);
  if (!result) return location;
  // Each component counts by its first type only. A later component with the same first type
  // overwrites an earlier locality or sublocality.
  for (const auto& component : result->array("address_components")) {
    auto types = component.array("types");
    if (types.empty()) continue;
    auto firstType = types.front().asString();
    auto longName = component.string("long_name");
    if (!firstType || !longName) continue;
    if (*firstType == "locality") {
      location.locality = upperCased(*longName);
    } else if (*firstType == "sublocality") {
      location.sublocality = upperCased(*longName);
    }
  }
  return location;
}

Coordinate WDRLocationFunctions::getCityLoactionByName(const std::string& name) {
  auto address = geocodeAddressForName(name);
  if (!address) {
    platform::log().warn("no map provider configured for geocoding");
    return {};
  }
  // No form body is sent; the whole query is in the address.
  auto answer = GeoHttp::postRequest(*address, std::nullopt);
  if (!answer) return {};
  return readPosition(*answer);
}

WDRLocation WDRLocationFunctions::getCityNameFromlatlng(const Coordinate& coordinate) {
  auto address = geocodeAddressForCoordinate(coordinate);
  if (!address) {
    platform::log().warn("no map provider configured for geocoding");
    return {};
  }
  auto answer = GeoHttp::postRequest(*address, std::nullopt);
  if (!answer) return {};
  return readLocation(*answer);
}

}  // namespace wandora
