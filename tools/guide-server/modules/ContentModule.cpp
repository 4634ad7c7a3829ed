/*
 * Registers the endpoints that show single guide contents. A note comes with its images. Travel
 * lines, travel spots and special messages are returned by id, and special messages can also be
 * listed by city. Each handler does one lookup in server.db() and answers null when the row is
 * absent.
 */
#include "GuideServer.h"
#include "modules/Modules.h"
#include "modules/Project.h"

namespace guide {
using nlohmann::json;
namespace ep = wandora::endpoints;

void registerContentModule(GuideServer& server) {
  server.api(ep::kNoteGet, [&server](const httplib::Request& req) {
    auto id = static_cast<int>(intParam(req, "noteId").value_or(0));
    auto note = server.db().get("note", id);
    json imgs = json::array();
    if (note) {
      // Images are matched by parent id across all cities, and only objType 1 (note images) is
      // kept. Nothing is listed when the note is missing.
      for (auto& img : server.db().list("img", std::nullopt, id)) {
        if (img.body.value("objType", 0) == 1) {
          imgs.push_back(
              project(img.body, {"id", "bigImg", "midImg", "smaImg", "describe", "title", "img_hotspotId"}));
        }
      }
    }
    json api = note ? project(note->body,
                              {"id", "noteTypeId", "imgCount", "title", "content", "hotspotId", "hotspotName",
                               "notice", "linkToCity", "recome", "isMoreImg", "updateDate"})
                    : json(nullptr);
    return json{{"noteApi", api}, {"imgs", imgs}};
  });

  server.api(ep::kTravelLineView, [&server](const httplib::Request& req) {
    // The whole stored body is returned, with no trimming through project.
    auto row = server.db().get("travel_line", static_cast<int>(intParam(req, "lineId").value_or(0)));
    return json{{"root", {{"travelLine", row ? row->body : json(nullptr)}}}};
  });

  server.api(ep::kTravelSpotView, [&server](const httplib::Request& req) {
    auto row = server.db().get("travel_spot", static_cast<int>(intParam(req, "spotId").value_or(0)));
    return json{{"root", {{"travelSpot", row ? row->body : json(nullptr)}}}};
  });

  server.api(ep::kSpecMesList, [&server](const httplib::Request& req) {
    // This endpoint reads city_id with an underscore, unlike the camel-case parameters elsewhere.
    auto cityId = static_cast<int>(intParam(req, "city_id").value_or(0));
    json list = json::array();
    for (auto& row : server.db().list("spec_mes", cityId))
      list.push_back(row.body);
    return json{{"smList", list}};
  });

  server.api(ep::kSpecMesGet, [&server](const httplib::Request& req) {
    auto row = server.db().get("spec_mes", static_cast<int>(intParam(req, "id").value_or(0)));
    json message = row ? project(row->body, {"id", "title", "content", "city_id", "city_name", "update_date",
                                             "intro", "pic", "recome"})
                       : json(nullptr);
    return json{{"specMessage", message}};
  });
}

}  // namespace guide
