#include "server/WDRSpecMesService.h"

#include "server/WDRServiceSupport.h"

namespace wandora {
using service::setDouble;
using service::setInt;
using service::setText;

namespace {

WDRSpecMes message(const json::Value& v, bool withPosition) {
  WDRSpecMes m;
  setInt(m.id, v, "id");
  setText(m.title, v, "title");
  setText(m.content, v, "content");
  setInt(m.cityId, v, "city_id");
  setText(m.cityName, v, "city_name");
  setText(m.updateDate, v, "update_date");
  setText(m.intro, v, "intro");
  setText(m.pic, v, "pic");
  setInt(m.recome, v, "recome");
  if (withPosition) {
    setDouble(m.latitude, v, "latitude");
    setDouble(m.longitude, v, "longitude");
  }
  return m;
}

}  // namespace

std::optional<std::vector<WDRSpecMes>> WDRSpecMesService::getList(std::int32_t cityId) {
  WDRRequestParams params;
  params.add("city_id", cityId);
  auto doc = service::parse(service::post(endpoints::kSpecMesList, params));
  if (!doc || !doc->root().isObject()) return std::nullopt;
  auto root = doc->root();
  if (!root.get("smList")) {
    // Missing gives an empty list; a JSON null gives none.
    if (root.raw().get_object().at_key("smList").error() == simdjson::SUCCESS) return std::nullopt;
    return std::vector<WDRSpecMes>{};
  }
  std::vector<WDRSpecMes> list;
  for (const auto& item : root.array("smList"))
    list.push_back(message(item, true));
  return list;
}

std::optional<WDRSpecMes> WDRSpecMesService::getSpecMes(std::int32_t messageId) {
  WDRRequestParams params;
  params.add("id", messageId);
  auto doc = service::parse(service::post(endpoints::kSpecMesGet, params));
  if (!doc) return std::nullopt;
  auto object = doc->root().get("specMessage");
  if (!object || !object->isObject()) return std::nullopt;
  return message(*object, false);
}

}  // namespace wandora
