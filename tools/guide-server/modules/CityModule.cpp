/*
 * Registers the city endpoints. One is the full city catalogue. Another gives one city's details
 * together with its note types, notes, images and hotspot types, each optionally limited to
 * changes since updateDate. The last returns a weather row by id. Each reads server.db() and trims
 * rows through project with fixed key lists.
 */
#include "GuideServer.h"
#include "modules/Modules.h"
#include "modules/Project.h"

namespace guide {
using nlohmann::json;
namespace ep = wandora::endpoints;

void registerCityModule(GuideServer& server) {
  // The catalogue: every city, published or not; the client filters.
  server.api(ep::kCityJsonList, [&server](const httplib::Request&) {
    json cities = json::array();
    for (auto& row : server.db().list("city")) {
      cities.push_back(project(row.body, {"id", "name", "pinyin", "thumbImg", "latitude", "longitude", "tags",
                                          "isRecome", "updateDate", "intro", "isPub", "valid"}));
    }
    return json{{"cities", cities}};
  });

  // City information; with updateDate only what changed since.
  server.api(ep::kCityQueryInfo, [&server](const httplib::Request& req) {
    auto id = intParam(req, "id").value_or(0);
    auto since = textParam(req, "updateDate");
    auto& db = server.db();
    // The timestamp is taken before any reads, so a change made while this request runs is sent
    // again next time rather than missed.
    json answer = {{"updateDate", GuideServer::now()}};
    auto city = db.get("city", static_cast<int>(id));
    // An unknown id still answers, with city null and the lists filtered by that id.
    answer["city"] = city ? project(city->body, {"id", "name", "code", "pinyin", "description", "weatherCity",
                                                 "longitude", "latitude", "tags"})
                          : json(nullptr);
    int cityId = static_cast<int>(id);
    json types = json::array();
    for (auto& row : db.list("note_type", cityId, std::nullopt, since))
      types.push_back(row.body);
    json notes = json::array();
    for (auto& row : db.list("note", cityId, std::nullopt, since)) {
      json note = row.body;
      note.erase("content");  // articles are fetched one by one
      notes.push_back(note);
    }
    json imgs = json::array();
    // The city id is passed both as the city and as the parent, and only objType 2 images are
    // kept.
    for (auto& row : db.list("img", cityId, cityId, since)) {
      if (row.body.value("objType", 0) == 2) {
        imgs.push_back(project(row.body, {"id", "objId", "objType", "bigImg", "midImg", "smaImg", "describe",
                                          "title", "img_hotspotId"}));
      }
    }
    json hotspotTypes = json::array();
    // Hotspot types are not filtered by city; only the since filter applies.
    for (auto& row : db.list("hotspot_type", std::nullopt, std::nullopt, since))
      hotspotTypes.push_back(row.body);
    answer["cityNoteTypes"] = types;
    answer["notes"] = notes;
    answer["imgs"] = imgs;
    answer["listHotspotType"] = hotspotTypes;
    return answer;
  });

  server.api(ep::kWeatherGetData, [&server](const httplib::Request& req) {
    auto row = server.db().get("weather", static_cast<int>(intParam(req, "id").value_or(0)));
    // A missing id looks up 0. An absent row answers weather: null.
    return json{{"weather", row ? row->body : json(nullptr)}};
  });
}

}  // namespace guide
