#pragma once

#include <optional>
#include <string>

namespace httplib {
class Server;
}

namespace guide_server {

// The "geo" module: "geo!fromEarthToMars.action" and
// "geo!fromMarsToEarth.action" under the API prefix (e.g. "/api/"). Both
// take the form fields latitude and longitude and answer
// {"geoLatLng":{"latitude":..,"longitude":..}}; an unreadable position gets
// {} (no geoLatLng), which the client treats as "leave it unconverted".
void registerGeoModule(httplib::Server& server, const std::string& apiPrefix);

// The answer bodies, for tests and other front ends.
std::string geoAnswer(bool toMars, const std::optional<std::string>& latitude,
                      const std::optional<std::string>& longitude);

}  // namespace guide_server
