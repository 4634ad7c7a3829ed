#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace httplib {
class Server;
}

namespace guide_server {

// A place the map provider knows: a demo city with its English name (the
// "locality" of reverse geocoding), its Chinese name and pinyin (both found
// by forward geocoding) and its centre.
struct MapPlace {
  std::string englishName;
  std::string chineseName;
  std::string pinyin;
  std::string province;
  double latitude = 0.0;
  double longitude = 0.0;
};

// A few real cities, used when the server is not given its own list.
const std::vector<MapPlace>& builtInPlaces();

// The map provider's two web interfaces, answered from `places()`:
//  * GET or POST "/maps/api/geocode/json": "address" (a place's Chinese
//    name, pinyin or English name, any letter case) gives its centre;
//    "latlng" ("lat,lng") gives the address components of the nearest place
//    within 100 km, with a "locality" entry; otherwise no results.
//  * GET or POST "/maps/api/directions/json": a route from "origin" to
//    "destination" ("lat,lng" each) as an encoded overview polyline, a gently
//    bent line sampled about every 50 m.
using PlaceList = std::function<std::vector<MapPlace>()>;
void registerMapProvider(httplib::Server& server, PlaceList places);

// The answer bodies, for tests and other front ends.
std::string geocodeAnswer(const std::vector<MapPlace>& places, const std::optional<std::string>& address,
                          const std::optional<std::string>& latlng);
std::string directionsAnswer(const std::optional<std::string>& origin,
                             const std::optional<std::string>& destination);

// The route's points (every ~50 m, ends included) and their encoding.
std::vector<std::pair<double, double>> routePoints(double fromLat, double fromLng, double toLat,
                                                   double toLng);
std::string encodePolyline(const std::vector<std::pair<double, double>>& points);

}  // namespace guide_server
