// The map provider's geocoding and directions interfaces, answered from the
// demo cities: enough for the client's city recognition, place look-up and
// route drawing without the real provider.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "GuideServer.h"
#include "modules/Modules.h"

namespace guide {
using nlohmann::json;

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kEarthRadius = 6371008.8;
// A route is split into ceil(length / 50) segments, so a 1,230 m route gets 25 segments and 26
// points.
constexpr double kSampleSpacing = 50.0;          // metres between route points
// The nearest-place search starts from this value and takes a place only when it is strictly
// closer. A position 100 km or more from every place gets ZERO_RESULTS.
constexpr double kNearestPlaceLimit = 100000.0;  // metres
// The route's midpoint moves sideways by 3% of the coordinate difference between its ends. The
// shift tapers to nothing at both ends.
constexpr double kBend = 0.03;                   // sideways bend of a route, share of its length

struct Place {
  std::string name;    // Chinese name
  std::string pinyin;  // romanised, lower case
  double latitude = 0.0;
  double longitude = 0.0;
  // "hangzhou" -> "Hangzhou": the English long name of the locality.
  std::string englishName() const {
    // Only a lower-case ASCII first letter is capitalised: "xi an" becomes "Xi an". An empty
    // pinyin gives an empty name, and the address then reads ", China".
    std::string text = pinyin;
    if (!text.empty() && text[0] >= 'a' && text[0] <= 'z') text[0] = static_cast<char>(text[0] - 'a' + 'A');
    return text;
  }
};

// The city table is read again on every request, so geocoding always sees the current rows. A row
// is skipped when its latitude or longitude is missing or not a number. A missing name or pinyin
// becomes an empty string.
std::vector<Place> places(GuideServer& server) {
  std::vector<Place> list;
  for (auto& row : server.db().list("city")) {
    const auto& body = row.body;
    if (!body.contains("latitude") || !body.contains("longitude") || !body["latitude"].is_number() ||
        !body["longitude"].is_number())
      continue;
    list.push_back({body.value("name", ""), body.value("pinyin", ""), body["latitude"].get<double>(),
                    body["longitude"].get<double>()});
  }
  return list;
}

// Haversine great-circle distance in metres between two points given in degrees. One degree of
// latitude comes out near 111,195 m.
double distanceMetres(double lat1, double lon1, double lat2, double lon2) {
  const double rad = kPi / 180.0;
  const double dLat = (lat2 - lat1) * rad;
  const double dLon = (lon2 - lon1) * rad;
  const double a = std::sin(dLat / 2) * std::sin(dLat / 2) +
                   std::cos(lat1 * rad) * std::cos(lat2 * rad) * std::sin(dLon / 2) * std::sin(dLon / 2);
  // Clamping 1 - a at zero stops sqrt from getting a small negative value when rounding pushes a
  // slightly above 1.
  return 2.0 * kEarthRadius * std::atan2(std::sqrt(a), std::sqrt(std::max(0.0, 1.0 - a)));
}

// Changes only ASCII letters. The bytes of a UTF-8 Chinese name are left as they are, so lowering
// an address never alters a Chinese name.
std::string lower(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

std::string trimmed(const std::string& text) {
  const auto begin = text.find_first_not_of(" \t");
  if (begin == std::string::npos) return {};
  // find_last_not_of cannot fail here, because find_first_not_of already found a non-blank
  // character.
  return text.substr(begin, text.find_last_not_of(" \t") - begin + 1);
}

// "lat,lng" with both values finite and in range.
std::optional<std::pair<double, double>> readPair(const std::optional<std::string>& text) {
  if (!text) return std::nullopt;
  // The text is split at the first comma. In "30.25,120.16,5" the second part is "120.16,5", which
  // the strtod end check rejects.
  const auto comma = text->find(',');
  if (comma == std::string::npos) return std::nullopt;
  const std::string first = trimmed(text->substr(0, comma));
  const std::string second = trimmed(text->substr(comma + 1));
  if (first.empty() || second.empty()) return std::nullopt;
  char* end = nullptr;
  const double lat = std::strtod(first.c_str(), &end);
  // strtod must use up the whole trimmed part, so "30.2x" is refused. Text such as "inf" parses,
  // but the isfinite test below rejects it.
  if (*end != '\0') return std::nullopt;
  const double lng = std::strtod(second.c_str(), &end);
  if (*end != '\0') return std::nullopt;
  // The bounds are inclusive: a latitude of 90 or a longitude of -180 is accepted.
  if (!std::isfinite(lat) || !std::isfinite(lng) || std::fabs(lat) > 90 || std::fabs(lng) > 180)
    return std::nullopt;
  return std::make_pair(lat, lng);
}

// Builds one provider-style geocoding result with a locality component, a China country component
// and an approximate location.
json placeResult(const Place& place) {
  const std::string english = place.englishName();
  json result;
  result["address_components"] = json::array({
      {{"long_name", english}, {"short_name", english}, {"types", {"locality", "political"}}},
      {{"long_name", "China"}, {"short_name", "CN"}, {"types", {"country", "political"}}},
  });
  // For example "Hangzhou, China".
  result["formatted_address"] = english + ", China";
  result["geometry"] = {{"location", {{"lat", place.latitude}, {"lng", place.longitude}}},
                        {"location_type", "APPROXIMATE"}};
  result["types"] = {"locality", "political"};
  return result;
}

json noResults(const char* status) {
  return {{"results", json::array()}, {"status", status}};
}

// Place name (Chinese name or pinyin in any case) to position; position to
// the nearest place within 100 km.
json geocode(const std::vector<Place>& list, const std::optional<std::string>& address,
             const std::optional<std::string>& latlng) {
  // A present address takes precedence, and latlng is then ignored, even when the address is
  // blank.
  if (address) {
    // The name is compared exactly, and the pinyin after lowering. The loop returns the first
    // match in table order, so a duplicate name resolves to the earlier row.
    const std::string wanted = lower(trimmed(*address));
    if (wanted.empty()) return noResults("ZERO_RESULTS");
    for (const auto& place : list) {
      if (wanted == place.name || wanted == lower(place.pinyin))
        return {{"results", json::array({placeResult(place)})}, {"status", "OK"}};
    }
    return noResults("ZERO_RESULTS");
  }
  const auto position = readPair(latlng);
  // A latlng that is missing or badly formed gives INVALID_REQUEST. This includes a request with
  // neither parameter.
  if (!position) return noResults("INVALID_REQUEST");
  const Place* nearest = nullptr;
  double best = kNearestPlaceLimit;
  for (const auto& place : list) {
    const double d = distanceMetres(position->first, position->second, place.latitude, place.longitude);
    // The comparison is strict, so when two places are the same distance away the earlier one is
    // kept.
    if (d < best) {
      best = d;
      nearest = &place;
    }
  }
  if (!nearest) return noResults("ZERO_RESULTS");
  return {{"results", json::array({placeResult(*nearest)})}, {"status", "OK"}};
}

// Writes one signed number in polyline form. The value is shifted left, negatives are inverted,
// and 5-bit groups go out lowest first, with 0x20 marking that more follow, each offset by 63.
// Example: -179 shifts to -358 and inverts to 357. The low group is 5, giving 37 + 63 = 100, which
// is 'd'. The rest is 11, giving 74, which is 'J'. Output: "dJ".
void writeValue(std::int64_t value, std::string& out) {
  std::uint64_t bits = static_cast<std::uint64_t>(value) << 1;
  if (value < 0) bits = ~bits;
  while (bits >= 0x20) {
    out.push_back(static_cast<char>((0x20 | (bits & 0x1f)) + 63));
    bits >>= 5;
  }
  out.push_back(static_cast<char>(bits + 63));
}

// The published encoded-polyline format, 1e-5 degrees.
std::string encodePolyline(const std::vector<std::pair<double, double>>& points) {
  std::string out;
  // Both previous values start at zero, so the first point is written as absolute coordinates and
  // later points as differences.
  std::int64_t lastLat = 0;
  std::int64_t lastLng = 0;
  for (const auto& [lat, lng] : points) {
    // Differences are taken between rounded values, so rounding errors do not add up along the
    // line.
    const std::int64_t eLat = std::llround(lat * 1e5);
    const std::int64_t eLng = std::llround(lng * 1e5);
    writeValue(eLat - lastLat, out);
    writeValue(eLng - lastLng, out);
    lastLat = eLat;
    lastLng = eLng;
  }
  return out;
}

// A line from one point to the other, pushed sideways in the middle so it is
// not perfectly straight, sampled about every 50 m (ends included).
std::vector<std::pair<double, double>> routePoints(std::pair<double, double> from,
                                                   std::pair<double, double> to) {
  // Identical endpoints give one segment and two identical points.
  const double length = distanceMetres(from.first, from.second, to.first, to.second);
  const int segments = std::max(1, static_cast<int>(std::ceil(length / kSampleSpacing)));
  const double dLat = to.first - from.first;
  const double dLng = to.second - from.second;
  std::vector<std::pair<double, double>> points;
  points.reserve(static_cast<std::size_t>(segments) + 1);
  for (int i = 0; i <= segments; ++i) {
    // t runs from 0 to 1 inclusive. sin(pi * t) is zero at both ends, so the first and last points
    // fall on from and to.
    const double t = static_cast<double>(i) / segments;
    const double side = kBend * std::sin(kPi * t);
    // (-dLng, dLat) is at right angles to (dLat, dLng) in degree space. The bend therefore grows
    // with the distance between the endpoints.
    points.emplace_back(from.first + dLat * t - dLng * side, from.second + dLng * t + dLat * side);
  }
  return points;
}

json directions(const std::optional<std::string>& origin, const std::optional<std::string>& destination) {
  const auto from = readPair(origin);
  const auto to = readPair(destination);
  // An invalid or missing endpoint of either kind gives NOT_FOUND with no routes.
  if (!from || !to) return {{"routes", json::array()}, {"status", "NOT_FOUND"}};
  // This is the straight-line distance, not the length of the bent polyline. For example, 1234.6 m
  // gives 1235 and the text "1235 m".
  const long long metres = std::llround(distanceMetres(from->first, from->second, to->first, to->second));
  json leg = {{"distance", {{"value", metres}, {"text", std::to_string(metres) + " m"}}},
              {"start_location", {{"lat", from->first}, {"lng", from->second}}},
              {"end_location", {{"lat", to->first}, {"lng", to->second}}}};
  json route = {{"overview_polyline", {{"points", encodePolyline(routePoints(*from, *to))}}},
                {"legs", json::array({leg})},
                {"summary", "demo route"}};
  return {{"routes", json::array({route})}, {"status", "OK"}};
}

}  // namespace

// Both handlers hold on to server by reference, so it must outlive the registered routes.
void registerMapProviderModule(GuideServer& server) {
  server.json("/maps/api/geocode/json", [&server](const httplib::Request& req) {
    return geocode(places(server), textParam(req, "address"), textParam(req, "latlng"));
  });
  server.json("/maps/api/directions/json", [](const httplib::Request& req) {
    return directions(textParam(req, "origin"), textParam(req, "destination"));
  });
}

}  // namespace guide
