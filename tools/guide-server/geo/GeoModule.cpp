/*
 * Registers two POST routes under the API prefix that shift a position one way or the other
 * through NationalGridShift::toMars or toEarth. Each route reads the latitude and longitude form
 * fields, which geoAnswer parses strictly and checks for range before converting. It answers {}
 * when either value is unusable, otherwise a geoLatLng object.
 */
#include "GeoModule.h"

#include <cmath>
#include <cstdlib>

#include <httplib.h>

#include <nlohmann/json.hpp>

#include "NationalGridShift.h"

namespace guide_server {

namespace {

std::optional<double> readNumber(const std::optional<std::string>& text) {
  if (!text || text->empty()) return std::nullopt;
  char* end = nullptr;
  const double value = std::strtod(text->c_str(), &end);
  // The whole text must be a number: for "12.5x" end stops at 'x' and the value is rejected, and
  // "nan" or "inf" parse but fail the finiteness test.
  if (end == text->c_str() || *end != '\0' || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::optional<std::string> param(const httplib::Request& request, const char* name) {
  if (!request.has_param(name)) return std::nullopt;
  return request.get_param_value(name);
}

std::string regexEscaped(const std::string& text) {
  std::string out;
  for (char c : text) {
    // httplib treats route patterns as regular expressions, so the '.' in
    // "geo!fromEarthToMars.action" is escaped to match only a literal dot.
    if (std::string_view(".^$|()[]{}*+?\\").find(c) != std::string_view::npos) out += '\\';
    out += c;
  }
  return out;
}

}  // namespace

std::string geoAnswer(bool toMars, const std::optional<std::string>& latitudeText,
                      const std::optional<std::string>& longitudeText) {
  const auto latitude = readNumber(latitudeText);
  const auto longitude = readNumber(longitudeText);
  // A missing field, unparsable text or an out-of-range value such as latitude "91" all give "{}".
  if (!latitude || !longitude || std::fabs(*latitude) > 90.0 || std::fabs(*longitude) > 180.0) return "{}";
  const LatLng shifted = toMars ? NationalGridShift::toMars(*latitude, *longitude)
                                : NationalGridShift::toEarth(*latitude, *longitude);
  nlohmann::json answer;
  answer["geoLatLng"] = {{"latitude", shifted.latitude}, {"longitude", shifted.longitude}};
  return answer.dump();
}

void registerGeoModule(httplib::Server& server, const std::string& apiPrefix) {
  // toMars is captured by value, so each of the two lambdas keeps its own direction.
  for (bool toMars : {true, false}) {
    const std::string action = toMars ? "geo!fromEarthToMars.action" : "geo!fromMarsToEarth.action";
    server.Post(regexEscaped(apiPrefix + action), [toMars](const httplib::Request& request,
                                                           httplib::Response& response) {
      response.set_content(geoAnswer(toMars, param(request, "latitude"), param(request, "longitude")),
                           "application/json;charset=UTF-8");
    });
  }
}

}  // namespace guide_server
