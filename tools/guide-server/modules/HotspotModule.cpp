/*
 * Registers the hotspot endpoints: a city's hotspots, optionally limited to changes since
 * updateDate; one hotspot with its images; and a nearest-first search over every hotspot.
 * listEntry trims rows to the fields the list views send, and metres ranks the search by
 * great-circle distance.
 */
#include <algorithm>
#include <cmath>
#include <set>
#include <sstream>

#include "GuideServer.h"
#include "modules/Modules.h"
#include "modules/Project.h"

namespace guide {
using nlohmann::json;
namespace ep = wandora::endpoints;

namespace {

json listEntry(const json& body) {
  return project(body,
                 {"id",           "name",     "typeId",    "fax",       "mail",           "website",
                  "smaImg",       "address",  "audioPath", "intro",     "businessStart",  "businessEnd",
                  "refPrice",     "prePrice", "latitude",  "longitude", "latitudeOffset", "longitudeOffset",
                  "currentScore", "evaCount", "totScore",  "titleTag",  "isRecome",       "level",
                  "childLevel"});
}

// Haversine distance in metres on a sphere of radius 6371000 m, with inputs in degrees. For
// example, one degree of latitude at the same longitude gives about 111195 m.
double metres(double lat1, double lon1, double lat2, double lon2) {
  constexpr double kRad = 3.14159265358979323846 / 180.0;
  double dLat = (lat2 - lat1) * kRad;
  double dLon = (lon2 - lon1) * kRad;
  double a = std::sin(dLat / 2) * std::sin(dLat / 2) +
             std::cos(lat1 * kRad) * std::cos(lat2 * kRad) * std::sin(dLon / 2) * std::sin(dLon / 2);
  // atan2(√a, √(1-a)) gives the central angle; doubling it and scaling by the radius gives the arc
  // length.
  return 6371000.0 * 2 * std::atan2(std::sqrt(a), std::sqrt(1 - a));
}

}  // namespace

void registerHotspotModule(GuideServer& server) {
  server.api(ep::kHotspotList, [&server](const httplib::Request& req) {
    auto cityId = static_cast<int>(intParam(req, "hotspot.city.id").value_or(0));
    json list = json::array();
    // With no updateDate the since filter is absent, so every hotspot of the city is listed.
    for (auto& row : server.db().list("hotspot", cityId, std::nullopt, textParam(req, "updateDate"))) {
      list.push_back(listEntry(row.body));
    }
    return json{{"hotspots", list}, {"updateDate", GuideServer::now()}};
  });

  server.api(ep::kHotspotById, [&server](const httplib::Request& req) {
    auto id = static_cast<int>(intParam(req, "id").value_or(0));
    auto row = server.db().get("hotspot", id);
    json imgs = json::array();
    if (row) {
      for (auto& img : server.db().list("img", std::nullopt, id)) {
        // Only objType 3 (hotspot images) is kept, and it is matched by parent id across all
        // cities.
        if (img.body.value("objType", 0) == 3) {
          imgs.push_back(project(img.body, {"id", "bigImg", "midImg", "smaImg", "description", "title"}));
        }
      }
    }
    return json{{"hotspotApi", row ? row->body : json(nullptr)}, {"imgs", imgs}};
  });

  // Nearest hotspots of the given types ("1,3"), nearest first.
  server.api(ep::kHotspotSearchNearby, [&server](const httplib::Request& req) {
    double lat = doubleParam(req, "lat").value_or(0);
    double lon = doubleParam(req, "lon").value_or(0);
    // Defaults to 20. A negative count is clamped to 0, which answers an empty list.
    auto count = static_cast<std::size_t>(std::max(0LL, intParam(req, "count").value_or(20)));
    std::set<int> types;
    std::stringstream text(textParam(req, "hotTypes").value_or(""));
    for (std::string part; std::getline(text, part, ',');) {
      // Empty parts are skipped, so "1,,3" gives {1, 3}. atoi turns a non-numeric part into type
      // 0.
      if (!part.empty()) types.insert(std::atoi(part.c_str()));
    }
    std::vector<std::pair<double, json>> found;
    for (auto& row : server.db().list("hotspot")) {
      // An empty type set means every type is searched, across all cities.
      if (!types.empty() && !types.count(row.body.value("typeId", 0))) continue;
      json item = listEntry(row.body);
      item["cityId"] = row.body["cityId"];
      // A missing lat or lon was read as 0, so distances are then measured from (0, 0).
      found.emplace_back(metres(lat, lon, row.body["latitude"], row.body["longitude"]), item);
    }
    // The stable sort keeps the database's order for hotspots at equal distance.
    std::stable_sort(found.begin(), found.end(), [](auto& a, auto& b) { return a.first < b.first; });
    json list = json::array();
    for (std::size_t i = 0; i < found.size() && i < count; ++i)
      list.push_back(found[i].second);
    return json{{"list", list}};
  });
}

}  // namespace guide
