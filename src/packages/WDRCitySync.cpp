#include "packages/WDRCitySync.h"

#include "core/WDRSysConfig.h"
#include "packages/HotspotBulkWrite.h"
#include "packages/PackageTables.h"
#include "platform/Log.h"

namespace wandora {

namespace {

std::int32_t intOr(const json::Value& v, std::string_view key, std::int32_t fallback = 0) {
  return v.int32(key).value_or(fallback);
}
double realOr(const json::Value& v, std::string_view key) {
  return v.number(key).value_or(0.0);
}

// "hotspot" -> "id" style look-ups.
std::int32_t nestedId(const json::Value& v, std::string_view key) {
  auto inner = v.get(key);
  return inner ? inner->int32("id").value_or(0) : 0;
}

std::vector<json::Value> itemsOf(const json::Value& list) {
  if (!list || !list.isArray()) return {};
  std::vector<json::Value> items;
  for (const auto& item : list.elements()) {
    if (item.isObject()) items.push_back(item);
  }
  return items;
}

std::optional<std::string> textOf(const ImportValue& value) {
  if (auto* s = std::get_if<std::string>(&value)) return *s;
  return std::nullopt;
}

}  // namespace

std::int32_t WDRCitySync::synCityToDatabase(PackageTransaction& tx, const json::Value& json,
                                            std::optional<std::int32_t> isDownload) {
  if (!json || !json.isObject()) return 0;
  WDRCity city;
  city.cityId = intOr(json, "id");
  if (city.cityId == 0) return 0;
  city.cityName = json.string("name");
  city.cityCode = json.string("code");
  city.pinyin = json.string("pinyin");
  city.description = json.string("description");
  city.weatherCity = json.string("weatherCity");
  city.longitude = realOr(json, "longitude");
  city.latitude = realOr(json, "latitude");
  city.isDownload = isDownload.value_or(intOr(json, "isDownload"));
  city.tags = json.string("tags");

  // Intro and thumbnail come from the catalogue row; a stored download mark
  // survives a file that does not set one.
  auto rows = tx.query("SELECT INTRO,THUMB_IMG,IS_DOWNLOAD FROM SM_T_CITY WHERE ID=?", {city.cityId});
  const bool exists = !rows.empty();
  if (exists) {
    city.intro = textOf(rows[0][0]);
    city.thumbImg = textOf(rows[0][1]);
    if (city.isDownload == 0) {
      if (auto* mark = std::get_if<std::int32_t>(&rows[0][2])) city.isDownload = *mark;
    }
  }
  const std::int32_t cityId = city.cityId;
  if (!PackageTables::writeCity(tx, std::move(city), exists)) return 0;
  return cityId;
}

void WDRCitySync::synNoteTypesToDatabase(PackageTransaction& tx, const json::Value& list,
                                         std::int32_t cityId) {
  for (const auto& item : itemsOf(list)) {
    WDRNoteType type;
    type.noteTypeId = intOr(item, "id");
    type.cityId = cityId;
    type.name = item.string("name");
    type.img = item.string("img");
    type.tags = item.string("tags");
    type.orderId = intOr(item, "orderId");
    type.hotspotType = intOr(item, "hotspotTypeId");
    type.displayType = intOr(item, "displayType", 1);
    if (!PackageTables::replaceNoteType(tx, std::move(type))) return;
  }
}

void WDRCitySync::synNotesToDatabase(PackageTransaction& tx, const json::Value& list, std::int32_t cityId) {
  for (const auto& item : itemsOf(list)) {
    auto noteTypeId = item.int32("noteTypeId");
    if (!noteTypeId) continue;
    WDRNote note;
    note.noteId = intOr(item, "id");
    // The server withdraws a note by sending it with "valid" "0".
    if (item.string("valid") == "0") {
      if (!PackageTables::deleteNote(tx, note.noteId)) return;
      continue;
    }
    note.noteTypeId = *noteTypeId;
    note.content = item.string("content");
    note.isDownload = note.content ? 1 : 0;
    note.title = item.string("title");
    note.isMoreImg = intOr(item, "isMoreImg");
    note.intro = item.string("intro");
    note.smaImg = item.string("smaImg");
    note.imgCount = intOr(item, "imgCount");
    note.hotspotId = intOr(item, "hotspotId");
    note.hotspotName = item.string("hotspotName");
    note.notice = item.string("notice");
    note.updateDate = item.string("updateDate");
    note.linkToCity = intOr(item, "linkToCity");
    note.cityId = cityId;
    note.recome = intOr(item, "recome");
    note.order = intOr(item, "orderId");
    if (!PackageTables::replaceNote(tx, std::move(note))) return;
  }
}

void WDRCitySync::synImgsToDatabase(PackageTransaction& tx, const json::Value& list, std::int32_t cityId) {
  for (const auto& item : itemsOf(list)) {
    WDRImg img;
    img.imgId = intOr(item, "id");
    img.objId = intOr(item, "objId", cityId);
    img.type = intOr(item, "objType");
    img.bigImg = item.string("bigImg");
    img.midImg = item.string("midImg");
    img.smaImg = item.string("smaImg");
    img.description = item.string("describe");
    img.title = item.string("title");
    img.imgHotspotId = intOr(item, "img_hotspotId");
    if (!PackageTables::replaceImg(tx, std::move(img))) return;
  }
}

void WDRCitySync::synHotspotsToDatabase(PackageTransaction& tx, const json::Value& list,
                                        std::int32_t cityId) {
  const auto items = itemsOf(list);
  std::vector<std::int32_t> ids;
  ids.reserve(items.size());
  for (const auto& item : items)
    ids.push_back(intOr(item, "id"));
  // A city's thousands of hotspots go in without the search index's per-row
  // triggers; the index takes them in set-wise before the import commits.
  HotspotBulkWrite bulk(tx, ids);
  for (std::size_t i = 0; i < items.size(); ++i) {
    const auto& item = items[i];
    WDRHotspot h;
    h.hotspotId = ids[i];
    h.hotspotName = item.string("name");
    h.intro = item.string("intro");
    h.description = item.string("description");
    h.businessStart = item.string("businessStart");
    h.businessEnd = item.string("businessEnd");
    h.refPrice = item.string("refPrice");
    h.prePrice = item.string("prePrice");
    h.level = intOr(item, "level");
    h.latitude = realOr(item, "latitude");
    h.longitude = realOr(item, "longitude");
    h.latiudeOffset = realOr(item, "latitudeOffset");
    h.longitudeOffset = realOr(item, "longitudeOffset");
    h.imgCount = intOr(item, "imgCount");
    h.hotspotTypeId = intOr(item, "typeId");
    h.smaImg = item.string("smaImg");
    if (auto audio = item.string("audioPath")) h.audioPath = WDRSysConfig::getAudioFilePath(audio);
    h.isDownload = 1;
    h.cityId = cityId;
    if (!PackageTables::replaceHotspot(tx, std::move(h))) return;
  }
}

void WDRCitySync::synChannelInfoToDatabase(PackageTransaction& tx, const json::Value& list) {
  for (const auto& item : itemsOf(list)) {
    WDRChannel c;
    c.cityId = nestedId(item, "city");
    c.channelId = intOr(item, "id");
    c.objId = intOr(item, "objId");
    c.name = item.string("channelName");
    if (auto parent = item.int32("parentId")) {
      c.parentId = *parent;
    } else {
      platform::log().warn("错误的数据：{}", c.name.value_or("(null)"));
    }
    c.code = item.string("channelCode");
    c.intro = item.string("abstruct");
    c.content = item.string("content");
    c.icon = item.string("clientIcon");
    c.iconSelect = item.string("clientSelIcon");
    c.imageCount = intOr(item, "imgCount");
    c.orderId = intOr(item, "orderId");
    c.type = intOr(item, "channelType");
    c.childCount = intOr(item, "childCount");
    c.showType = intOr(item, "showType");
    c.isValid = intOr(item, "valid");
    c.isPub = intOr(item, "isPub");
    c.latitude = realOr(item, "latitude");
    c.longitude = realOr(item, "longitude");
    c.latitudeOffset = realOr(item, "latitudeOffset");
    c.longitudeOffset = realOr(item, "longitudeOffset");
    c.audioPath = item.string("audioPath");
    c.tag = item.string("titleTag");
    if (!PackageTables::replace(tx, c)) return;
  }
}

void WDRCitySync::synChannelLineToDatabase(PackageTransaction& tx, const json::Value& list) {
  for (const auto& item : itemsOf(list)) {
    WDRHotspotLine line;
    line.hotspotId = nestedId(item, "hotspot");
    line.day = intOr(item, "dayOrder");
    line.lineId = nestedId(item, "travelLine");
    const std::int32_t hotspotId = line.hotspotId;
    if (!PackageTables::replace(tx, line)) return;
    // The itinerary's spoken note belongs to the hotspot row written earlier
    // in the same import; an unknown hotspot changes nothing.
    if (hotspotId > 0 &&
        !PackageTables::updateHotspotPlay(tx, hotspotId, item.string("playNote"), item.string("playTime"))) {
      return;
    }
  }
}

void WDRCitySync::synTravelLineToDatabase(PackageTransaction& tx, const json::Value& list) {
  for (const auto& item : itemsOf(list)) {
    auto id = item.int32("id");
    if (!id) continue;
    WDRTravelLine line;
    line.travelLineId = *id;
    line.cityId = intOr(item, "cityId");
    line.lineName = item.string("lineName");
    line.lineIntro = item.string("intro");
    line.attention = item.string("lineDes");
    line.days = intOr(item, "days");
    line.isDownload = 1;
    line.isPublish = 1;
    line.isValid = 1;
    if (!PackageTables::replace(tx, line)) return;
  }
}

void WDRCitySync::synTravelSpotToDatebase(PackageTransaction& tx, const json::Value& list) {
  for (const auto& item : itemsOf(list)) {
    auto id = item.int32("id");
    if (!id) continue;
    WDRTravelSpot spot;
    spot.travelSpotId = *id;
    spot.cityId = intOr(item, "cityId");
    spot.travelSpotName = item.string("spotName");
    spot.travelSpotIntro = item.string("spotIntro");
    spot.isRecommend = intOr(item, "isRecommend");
    spot.mapLevel = intOr(item, "mapLevel");
    spot.latitude = realOr(item, "latitude");
    spot.longitude = realOr(item, "longitude");
    spot.longitudeOffset = realOr(item, "longitudeOffset");
    spot.latitudeOffset = realOr(item, "latitudeOffset");
    spot.isDownload = 1;
    if (!PackageTables::replace(tx, spot)) return;
  }
}

void WDRCitySync::synHotspotSpotToDatebase(PackageTransaction& tx, const json::Value& list) {
  for (const auto& item : itemsOf(list)) {
    WDRHotspotSpot link;
    link.hotspotId = nestedId(item, "hotspot");
    link.spotId = nestedId(item, "travelSpot");
    link.hotspotSpotId = intOr(item, "id");
    if (!PackageTables::replace(tx, link)) return;
  }
}

void WDRCitySync::synHotspotTypesToDatabase(PackageTransaction& tx, const json::Value& list) {
  for (const auto& item : itemsOf(list)) {
    auto id = item.int32("id");
    if (!id) continue;
    WDRHotspotType type;
    type.hotspotTypeId = *id;
    type.name = item.string("name");
    type.parentId = intOr(item, "pid");
    type.tags = item.string("tags");
    if (!PackageTables::replaceHotspotType(tx, std::move(type))) return;
  }
}

}  // namespace wandora
