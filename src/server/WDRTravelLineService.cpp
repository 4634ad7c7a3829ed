#include "server/WDRTravelLineService.h"

#include "core/WDRSysConfig.h"
#include "server/WDRServiceSupport.h"
#include "store/dao/WDRHotspotDao.h"
#include "store/dao/WDRHotspotLineDao.h"
#include "store/dao/WDRTravelLineDao.h"

namespace wandora {
using service::setDouble;
using service::setInt;
using service::setText;

WDRHotspot WDRTravelLineService::dictionaryToHotspot(const json::Value& v) {
  WDRHotspot h;
  setInt(h.hotspotId, v, "hotspotId");
  setText(h.hotspotName, v, "name");
  setText(h.smaImg, v, "thumg");
  setText(h.intro, v, "intro");
  setDouble(h.longitude, v, "longitude");
  setDouble(h.latitude, v, "latitude");
  setDouble(h.longitudeOffset, v, "longitudeOffset");
  setDouble(h.latiudeOffset, v, "latitudeOffset");
  setText(h.address, v, "address");
  setText(h.playTime, v, "playTime");
  setText(h.playNote, v, "playNote");
  setText(h.audioPath, v, "audioPath");
  setInt(h.hotspotTypeId, v, "typeId");
  return h;
}

std::optional<WDRTravelLine> WDRTravelLineService::requestTravelLineByTravelLineId(std::int32_t lineId) {
  WDRTravelLineDao lines;
  WDRHotspotDao hotspots;
  auto stored = lines.selectTravelLineById(lineId);
  if (!stored && !WDRSysConfig::isNetworkReachable()) return std::nullopt;
  if (stored && stored->isDownload == 1) {
    for (int day = 1; day <= stored->days; ++day) {
      if (auto list = hotspots.selectHotspotsByTravelLineId(lineId, day)) {
        stored->hotspotDic[std::to_string(day)] = std::move(*list);
      }
    }
    return stored;
  }

  WDRRequestParams params;
  params.add("lineId", lineId);
  auto doc = service::parse(service::post(endpoints::kTravelLineView, params));
  std::optional<json::Value> object;
  if (doc) {
    if (auto root = doc->root().get("root")) object = root->get("travelLine");
  }
  auto line = WDRTravelLine::dictionaryToTravelLine(object);
  if (!line) return stored;
  line->isDownload = 1;
  // Replacing by key also completes a line stored earlier without details.
  lines.batchTable(WDRTravelLineDao::kTable, std::vector<WDRTravelLine>{*line});

  std::optional<json::Document> map;
  if (line->hotspotLineMapJson) map = json::Document::parse(*line->hotspotLineMapJson);
  std::vector<WDRHotspot> lineHotspots;
  std::vector<WDRHotspotLine> links;
  for (int day = 1; map && day <= line->days; ++day) {
    auto key = std::to_string(day);
    auto items = map->root().array(key);
    if (items.empty()) continue;
    auto& list = line->hotspotDic[key];
    for (const auto& item : items) {
      auto h = dictionaryToHotspot(item);
      lineHotspots.push_back(h);
      WDRHotspotLine link;
      link.hotspotId = h.hotspotId;
      link.lineId = line->travelLineId;
      link.day = day;
      links.push_back(link);
      list.push_back(std::move(h));
    }
  }
  // Hotspots stored already keep their row but take this line's play time
  // and note, which a later opening reads back from the store.
  if (!lineHotspots.empty()) hotspots.addLineHotspots(lineHotspots);
  if (!links.empty()) WDRHotspotLineDao().batchTable(WDRHotspotLineDao::kTable, links);
  return line;
}

}  // namespace wandora
