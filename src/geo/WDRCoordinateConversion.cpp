/*
 * Shifts a position between the world and map systems with one blocking form post to the guide
 * server's geo module. convert builds the action address, sends the text from parameters and hands
 * the answer to readAnswer. Each failure along the way returns the input position unchanged, so
 * callers still get a usable position: no configured web address, no answer, or an unreadable or
 * incomplete answer.
 */
#include "geo/WDRCoordinateConversion.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "core/Json.h"
#include "core/WDRSysConfig.h"
#include "geo/GeoHttp.h"
#include "platform/Log.h"
#include "server/WDRRequestParams.h"

namespace wandora {

std::string WDRCoordinateConversion::parameters(const platform::Location& location) {
  char latitude[40];
  char longitude[40];
  // "%.10g" keeps ten significant digits, so 120.1234567891 is sent as "120.1234568".
  std::snprintf(latitude, sizeof latitude, "%.10g", location.latitude);
  std::snprintf(longitude, sizeof longitude, "%.10g", location.longitude);
  return WDRRequestParams().add("latitude", latitude).add("longitude", longitude).text();
}

namespace {
// A number, or a text that is entirely a finite number.
std::optional<double> strictNumber(const json::Value& object, std::string_view key) {
  // A JSON number is taken as it is. Text must be consumed whole by strtod: "31.5" gives 31.5,
  // "31.5x" stops at the x and gives none, and "inf" parses but is not finite, so it also gives
  // none.
  auto value = object.get(key);
  if (!value) return std::nullopt;
  if (value->isNumber()) return value->asNumber();
  auto text = value->asString();
  if (!value->isString() || !text || text->empty()) return std::nullopt;
  char* end = nullptr;
  const double number = std::strtod(text->c_str(), &end);
  if (*end != '\0' || !std::isfinite(number)) return std::nullopt;
  return number;
}
}  // namespace

platform::Location WDRCoordinateConversion::readAnswer(std::string_view answer,
                                                       const platform::Location& input) {
  auto document = json::Document::parse(answer);
  if (!document) return input;
  // A missing, non-object or empty geoLatLng leaves the position unshifted.
  auto shifted = document->root().get("geoLatLng");
  if (!shifted || !shifted->isObject() || shifted->size() == 0) return input;
  auto latitude = strictNumber(*shifted, "latitude");
  auto longitude = strictNumber(*shifted, "longitude");
  if (!latitude || !longitude) return input;
  platform::Location result = input;  // keeps accuracy and time of the fix
  result.latitude = *latitude;
  result.longitude = *longitude;
  return result;
}

platform::Location WDRCoordinateConversion::convert(const char* action, const platform::Location& location) {
  auto base = WDRSysConfig::getWebAPI();
  if (!base) return location;
  // The action is appended straight after the configured base, so fromEarthToMars gives an address
  // ending in "geo!fromEarthToMars.action".
  const std::string url = *base + kModule + "!" + action + ".action";
  auto answer = GeoHttp::postRequest(url, parameters(location));
  if (!answer) return location;
  return readAnswer(*answer, location);
}

platform::Location WDRCoordinateConversion::fromEarthToMars(const platform::Location& location) {
  return convert("fromEarthToMars", location);
}

platform::Location WDRCoordinateConversion::fromMarsToEarth(const platform::Location& location) {
  return convert("fromMarsToEarth", location);
}

}  // namespace wandora
