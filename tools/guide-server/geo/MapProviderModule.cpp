/*
 * Answers a small map web service from a place list: geocode looks a place up by name, or finds
 * the nearest one to a "lat,lng" pair, and directions returns a sampled route between two pairs.
 * registerMapProvider binds the handlers, which call geocodeAnswer or directionsAnswer. Those use
 * readPair to parse coordinates and distanceMetres for great-circle distances, and
 * directionsAnswer builds its points with routePoints and packs them with encodePolyline. Replies
 * are JSON strings with a status field.
 */
#include "MapProviderModule.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include <httplib.h>

#include <nlohmann/json.hpp>

namespace guide_server {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kEarthRadius = 6371008.8;
constexpr double kSampleSpacing = 50.0;          // metres between route points
constexpr double kNearestPlaceLimit = 100000.0;  // metres

double distanceMetres(double lat1, double lon1, double lat2, double lon2) {
  const double rad = kPi / 180.0;
  const double dLat = (lat2 - lat1) * rad;
  const double dLon = (lon2 - lon1) * rad;
  const double a = std::sin(dLat / 2) * std::sin(dLat / 2) +
                   std::cos(lat1 * rad) * std::cos(lat2 * rad) * std::sin(dLon / 2) * std::sin(dLon / 2);
  // Haversine formula; clamping 1 - a at zero keeps rounding from feeding sqrt a negative number.
  // One degree of latitude comes to about 111195 m with this radius.
  return 2.0 * kEarthRadius * std::atan2(std::sqrt(a), std::sqrt(std::max(0.0, 1.0 - a)));
}

std::string lower(std::string text) {
  // Casting to unsigned char keeps tolower defined for the bytes of UTF-8 text; in the default C
  // locale only ASCII letters change, so Chinese names compare byte for byte.
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

std::string trimmed(const std::string& text) {
  const auto begin = text.find_first_not_of(" \t");
  // Only spaces and tabs are trimmed; an all-blank string becomes empty.
  if (begin == std::string::npos) return {};
  const auto end = text.find_last_not_of(" \t");
  return text.substr(begin, end - begin + 1);
}

// "lat,lng" with both values finite and in range.
std::optional<std::pair<double, double>> readPair(const std::optional<std::string>& text) {
  if (!text) return std::nullopt;
  const auto comma = text->find(',');
  if (comma == std::string::npos) return std::nullopt;
  const std::string first = trimmed(text->substr(0, comma));
  const std::string second = trimmed(text->substr(comma + 1));
  char* end = nullptr;
  const double lat = std::strtod(first.c_str(), &end);
  // The empty check matters because strtod on "" returns 0 with end at the terminator, which would
  // otherwise read as coordinate 0.
  if (first.empty() || *end != '\0') return std::nullopt;
  const double lng = std::strtod(second.c_str(), &end);
  if (second.empty() || *end != '\0') return std::nullopt;
  if (!std::isfinite(lat) || !std::isfinite(lng) || std::fabs(lat) > 90 || std::fabs(lng) > 180)
    return std::nullopt;
  return std::make_pair(lat, lng);
}

nlohmann::json component(const std::string& name, std::initializer_list<const char*> types) {
  return {{"long_name", name},
          {"short_name", name},
          {"types", nlohmann::json(std::vector<std::string>(types.begin(), types.end()))}};
}

nlohmann::json placeResult(const MapPlace& place) {
  nlohmann::json result;
  result["address_components"] = nlohmann::json::array({
      component(place.englishName, {"locality", "political"}),
      component(place.province, {"administrative_area_level_1", "political"}),
      component("China", {"country", "political"}),
  });
  // e.g. "Hangzhou, Zhejiang, China".
  result["formatted_address"] = place.englishName + ", " + place.province + ", China";
  result["geometry"] = {{"location", {{"lat", place.latitude}, {"lng", place.longitude}}},
                        {"location_type", "APPROXIMATE"}};
  result["types"] = {"locality", "political"};
  return result;
}

std::string noResults() {
  return R"({"results":[],"status":"ZERO_RESULTS"})";
}

// Each value is shifted left one bit, with the bits inverted for negatives, then emitted in 5-bit
// groups, lowest first, with 0x20 marking that more follow and 63 added to make printable
// characters. 0 gives '?', 1 gives 'A', -1 gives '@'.
void writeValue(std::int64_t value, std::string& out) {
  std::uint64_t bits = static_cast<std::uint64_t>(value) << 1;
  if (value < 0) bits = ~bits;
  while (bits >= 0x20) {
    out.push_back(static_cast<char>((0x20 | (bits & 0x1f)) + 63));
    bits >>= 5;
  }
  out.push_back(static_cast<char>(bits + 63));
}

std::optional<std::string> param(const httplib::Request& request, const char* name) {
  if (!request.has_param(name)) return std::nullopt;
  return request.get_param_value(name);
}

}  // namespace

const std::vector<MapPlace>& builtInPlaces() {
  static const std::vector<MapPlace> places = {
      {"Hangzhou", "杭州", "hangzhou", "Zhejiang", 30.274085, 120.155070},
      {"Suzhou", "苏州", "suzhou", "Jiangsu", 31.298886, 120.585316},
      {"Beijing", "北京", "beijing", "Beijing", 39.904211, 116.407395},
      {"Shanghai", "上海", "shanghai", "Shanghai", 31.230416, 121.473701},
      {"Wuzhen", "乌镇", "wuzhen", "Zhejiang", 30.745300, 120.487600},
  };
  return places;
}

std::string geocodeAnswer(const std::vector<MapPlace>& places, const std::optional<std::string>& address,
                          const std::optional<std::string>& latlng) {
  nlohmann::json answer;
  // An address parameter wins whenever present, even if latlng is also sent.
  if (address) {
    const std::string wanted = lower(trimmed(*address));
    if (wanted.empty()) return noResults();
    for (const auto& place : places) {
      if (wanted == place.chineseName || wanted == lower(place.pinyin) ||
          wanted == lower(place.englishName)) {
        answer["results"] = nlohmann::json::array({placeResult(place)});
        answer["status"] = "OK";
        return answer.dump();
      }
    }
    return noResults();
  }
  const auto position = readPair(latlng);
  // Unparsable or out-of-range coordinates give INVALID_REQUEST rather than ZERO_RESULTS.
  if (!position) return R"({"results":[],"status":"INVALID_REQUEST"})";
  const MapPlace* nearest = nullptr;
  // Starting at 100 km means only closer places can win; the strict comparison keeps the earlier
  // place on a tie.
  double best = kNearestPlaceLimit;
  for (const auto& place : places) {
    const double d = distanceMetres(position->first, position->second, place.latitude, place.longitude);
    if (d < best) {
      best = d;
      nearest = &place;
    }
  }
  if (!nearest) return noResults();
  answer["results"] = nlohmann::json::array({placeResult(*nearest)});
  answer["status"] = "OK";
  return answer.dump();
}

std::vector<std::pair<double, double>> routePoints(double fromLat, double fromLng, double toLat,
                                                   double toLng) {
  const double length = distanceMetres(fromLat, fromLng, toLat, toLng);
  // A 1000 m route gives 20 segments and 21 points; a zero-length route still gets one segment, so
  // two identical points.
  const int segments = std::max(1, static_cast<int>(std::ceil(length / kSampleSpacing)));
  // A gentle bend: the line is pushed sideways by up to 3% of its length,
  // most in the middle, so the route is not a plain straight line.
  const double dLat = toLat - fromLat;
  const double dLng = toLng - fromLng;
  const double bend = 0.03;
  std::vector<std::pair<double, double>> points;
  points.reserve(static_cast<std::size_t>(segments) + 1);
  for (int i = 0; i <= segments; ++i) {
    const double t = static_cast<double>(i) / segments;
    const double side = bend * std::sin(kPi * t);
    // The offset (-dLng, dLat) is perpendicular to the line in degree space, and sin(pi t) is zero
    // at both ends, so the endpoints are exact and the bend peaks at t = 0.5.
    points.emplace_back(fromLat + dLat * t - dLng * side, fromLng + dLng * t + dLat * side);
  }
  return points;
}

std::string encodePolyline(const std::vector<std::pair<double, double>>& points) {
  std::string out;
  std::int64_t lastLat = 0;
  std::int64_t lastLng = 0;
  for (const auto& [lat, lng] : points) {
    // Coordinates are rounded to five decimals and each point is written as its difference from
    // the previous one, the first from zero.
    const std::int64_t eLat = std::llround(lat * 1e5);
    const std::int64_t eLng = std::llround(lng * 1e5);
    writeValue(eLat - lastLat, out);
    writeValue(eLng - lastLng, out);
    lastLat = eLat;
    lastLng = eLng;
  }
  return out;
}

std::string directionsAnswer(const std::optional<std::string>& origin,
                             const std::optional<std::string>& destination) {
  const auto from = readPair(origin);
  const auto to = readPair(destination);
  // Either end failing to parse yields NOT_FOUND with no routes.
  if (!from || !to) return R"({"routes":[],"status":"NOT_FOUND"})";
  const auto points = routePoints(from->first, from->second, to->first, to->second);
  const double length = distanceMetres(from->first, from->second, to->first, to->second);
  nlohmann::json leg;
  // The reported distance is the straight great-circle length, not the length of the bent
  // polyline.
  leg["distance"] = {{"value", std::llround(length)}, {"text", std::to_string(std::llround(length)) + " m"}};
  leg["start_location"] = {{"lat", from->first}, {"lng", from->second}};
  leg["end_location"] = {{"lat", to->first}, {"lng", to->second}};
  nlohmann::json route;
  route["overview_polyline"] = {{"points", encodePolyline(points)}};
  route["legs"] = nlohmann::json::array({leg});
  route["summary"] = "demo route";
  nlohmann::json answer;
  answer["routes"] = nlohmann::json::array({route});
  answer["status"] = "OK";
  return answer.dump();
}

void registerMapProvider(httplib::Server& server, PlaceList places) {
  auto geocode = [places](const httplib::Request& request, httplib::Response& response) {
    // The callback runs on every request, so a list that changes is seen at once; an empty
    // callback falls back to the built-in cities.
    const auto list = places ? places() : builtInPlaces();
    response.set_content(geocodeAnswer(list, param(request, "address"), param(request, "latlng")),
                         "application/json;charset=UTF-8");
  };
  auto directions = [](const httplib::Request& request, httplib::Response& response) {
    response.set_content(directionsAnswer(param(request, "origin"), param(request, "destination")),
                         "application/json;charset=UTF-8");
  };
  // GET and POST share one handler, and httplib exposes both query and form parameters through the
  // same param lookups.
  server.Get("/maps/api/geocode/json", geocode);
  server.Post("/maps/api/geocode/json", geocode);
  server.Get("/maps/api/directions/json", directions);
  server.Post("/maps/api/directions/json", directions);
}

}  // namespace guide_server
