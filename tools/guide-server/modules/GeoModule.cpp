/*
 * Exposes the grid shift as two endpoints. Each is built by convert around one shift function
 * taking and returning a LatLng.
 */
#include "GeoShift.h"
#include "GuideServer.h"
#include "modules/Modules.h"

namespace guide {
using nlohmann::json;
namespace ep = wandora::endpoints;

void registerGeoModule(GuideServer& server) {
  auto convert = [](LatLng (*shift)(LatLng)) {
    return [shift](const httplib::Request& req) {
      auto lat = doubleParam(req, "latitude");
      auto lon = doubleParam(req, "longitude");
      // A missing or unparsable latitude or longitude answers geoLatLng: null instead of shifting.
      if (!lat || !lon) return json{{"geoLatLng", nullptr}};
      auto p = shift({*lat, *lon});
      return json{{"geoLatLng", {{"latitude", p.latitude}, {"longitude", p.longitude}}}};
    };
  };
  server.api(ep::kGeoEarthToMars, convert(&earthToMars));
  server.api(ep::kGeoMarsToEarth, convert(&marsToEarth));
}

}  // namespace guide
