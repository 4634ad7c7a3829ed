/*
 * Reads the JSON lists of a city package and writes them through PackageTables and
 * PackageStatement inside the caller's PackageTransaction. Small lists are walked as json::Value
 * objects and copied into record structs. The large note, picture and hotspot lists are read field
 * by field with JsonFields and bound straight into cached statements. Every writer returns at its
 * first failed write, which leaves the transaction failed. Play notes link three calls:
 * readPlayNotes builds the map, synHotspotsToDatabase writes the matching notes and marks them
 * written, and synChannelLineToDatabase then updates only the hotspots that are not marked.
 */
#include "packages/WDRCitySync.h"

#include "core/WDRSysConfig.h"
#include "packages/HotspotBulkWrite.h"
#include "packages/JsonFields.h"
#include "packages/PackageStatement.h"
#include "packages/PackageTables.h"
#include "platform/Log.h"

namespace wandora {

namespace {

std::int32_t intOr(const json::Value& v, std::string_view key, std::int32_t fallback = 0) {
  // A missing key, or one that is not a 32-bit integer, yields the fallback, which is 0 unless
  // given.
  return v.int32(key).value_or(fallback);
}
double realOr(const json::Value& v, std::string_view key) {
  return v.number(key).value_or(0.0);
}

// "hotspot" -> "id" style look-ups.
std::int32_t nestedId(const json::Value& v, std::string_view key) {
  auto inner = v.get(key);
  // Returns 0 when the inner object or its id is absent.
  return inner ? inner->int32("id").value_or(0) : 0;
}

std::vector<json::Value> itemsOf(const json::Value& list) {
  // Input that is not an array gives no items, and elements that are not objects are skipped.
  if (!list || !list.isArray()) return {};
  std::vector<json::Value> items;
  for (const auto& item : list.elements()) {
    if (item.isObject()) items.push_back(item);
  }
  return items;
}

// The elements of a package file's list; none when it is no array.
simdjson::dom::array arrayOf(const json::Value& list) {
  simdjson::dom::array items;
  if (!list || list.raw().get_array().get(items) != simdjson::SUCCESS) return {};
  return items;
}

std::optional<std::string> textOf(const ImportValue& value) {
  // Only text values give a result; NULL and numeric columns give nullopt, which is written as
  // NULL.
  if (auto* s = std::get_if<std::string>(&value)) return *s;
  return std::nullopt;
}

}  // namespace

std::int32_t WDRCitySync::synCityToDatabase(PackageTransaction& tx, const json::Value& json,
                                            std::optional<std::int32_t> isDownload) {
  // A return of 0 means nothing was written: the input is not an object, the id is missing or
  // zero, or the write failed.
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
  // An explicit isDownload argument wins over the file's own mark.
  city.isDownload = isDownload.value_or(intOr(json, "isDownload"));
  city.tags = json.string("tags");

  // Intro and thumbnail come from the catalogue row; a stored download mark
  // survives a file that does not set one.
  auto rows = tx.query("SELECT INTRO,THUMB_IMG,IS_DOWNLOAD FROM SM_T_CITY WHERE ID=?", {city.cityId});
  // exists chooses between UPDATE and INSERT in writeCity. For a new city, the intro and thumbnail
  // stay empty and are written as NULL.
  const bool exists = !rows.empty();
  if (exists) {
    city.intro = textOf(rows[0][0]);
    city.thumbImg = textOf(rows[0][1]);
    // A zero mark gives way to the stored integer. For example, if the stored value is 1 and
    // neither the file nor the argument sets isDownload, the 0 here is replaced and 1 is written
    // back.
    if (city.isDownload == 0) {
      if (auto* mark = std::get_if<std::int32_t>(&rows[0][2])) city.isDownload = *mark;
    }
  }
  // The id is copied before the record is moved into writeCity.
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
    // displayType defaults to 1 when absent, and a missing id is written as 0.
    type.displayType = intOr(item, "displayType", 1);
    // A failed write skips the remaining types.
    if (!PackageTables::replaceNoteType(tx, std::move(type))) return;
  }
}

void WDRCitySync::synNotesToDatabase(PackageTransaction& tx, const json::Value& list, std::int32_t cityId) {
  enum Slot : std::size_t {
    kId,
    kNoteTypeId,
    kValid,
    kContent,
    kTitle,
    kIsMoreImg,
    kIntro,
    kSmaImg,
    kImgCount,
    kHotspotId,
    kHotspotName,
    kNotice,
    kUpdateDate,
    kLinkToCity,
    kRecome,
    kOrderId
  };
  // The Slot enum indexes this name list, so the two must keep the same order. The same f is
  // reused for every item.
  JsonFields f({"id", "noteTypeId", "valid", "content", "title", "isMoreImg", "intro", "smaImg", "imgCount",
                "hotspotId", "hotspotName", "notice", "updateDate", "linkToCity", "recome", "orderId"});
  // Both statements are prepared once and rebound for each note.
  PackageStatement insert(tx, PackageTables::kReplaceNoteSQL);
  PackageStatement remove(tx, PackageTables::kDeleteNoteSQL);
  for (auto item : arrayOf(list)) {
    // Items that JsonFields cannot read are skipped, as are notes without a note type id.
    if (!f.read(item)) continue;
    auto noteTypeId = f.int32(kNoteTypeId);
    if (!noteTypeId) continue;
    const std::int32_t noteId = f.int32Or(kId);
    // The server withdraws a note by sending it with "valid" "0".
    if (f.text(kValid) == "0") {
      // A withdrawn note is deleted by id and not inserted again.
      if (!remove.integer(1, noteId).run()) return;
      continue;
    }
    const auto content = f.text(kContent);
    // The numbers are the ?n placeholders of kReplaceNoteSQL. CITY_NAME is a fixed NULL there, so
    // ?6 is IS_MOREIMG. IS_DOWNLOAD (?9) is 1 only when the note carries content.
    insert.integer(1, noteId)
        .integer(2, *noteTypeId)
        .integer(3, cityId)
        .text(4, f.text(kTitle))
        .text(5, content)
        .integer(6, f.int32Or(kIsMoreImg))
        .integer(7, f.int32Or(kHotspotId))
        .text(8, f.text(kHotspotName))
        .integer(9, content ? 1 : 0)
        .text(10, f.text(kUpdateDate))
        .integer(11, f.int32Or(kImgCount))
        .text(12, f.text(kNotice))
        .integer(13, f.int32Or(kLinkToCity))
        .text(14, f.text(kSmaImg))
        .text(15, f.text(kIntro))
        .integer(16, f.int32Or(kRecome))
        .integer(17, f.int32Or(kOrderId));
    if (!insert.run()) return;
  }
}

void WDRCitySync::synImgsToDatabase(PackageTransaction& tx, const json::Value& list, std::int32_t cityId) {
  enum Slot : std::size_t {
    kId,
    kObjId,
    kObjType,
    kBigImg,
    kMidImg,
    kSmaImg,
    kDescribe,
    kTitle,
    kImgHotspotId
  };
  // Slot order matches this name list.
  JsonFields f(
      {"id", "objId", "objType", "bigImg", "midImg", "smaImg", "describe", "title", "img_hotspotId"});
  PackageStatement insert(tx, PackageTables::kReplaceImgSQL);
  for (auto item : arrayOf(list)) {
    if (!f.read(item)) continue;
    // OBJ_ID falls back to the city id when the picture names no object. NAME and IMG_ORDER_ID are
    // fixed by the SQL.
    insert.integer(1, f.int32Or(kId))
        .text(2, f.text(kBigImg))
        .text(3, f.text(kMidImg))
        .text(4, f.text(kSmaImg))
        .text(5, f.text(kTitle))
        .text(6, f.text(kDescribe))
        .integer(7, f.int32Or(kObjType))
        .integer(8, f.int32Or(kObjId, cityId))
        .integer(9, f.int32Or(kImgHotspotId));
    if (!insert.run()) return;
  }
}

// Notes are keyed by hotspot id. A hotspot on several lines keeps the note of the last one, and
// entries without a positive hotspot id are dropped.
WDRCitySync::PlayNotes WDRCitySync::readPlayNotes(const json::Value& lines) {
  PlayNotes notes;
  for (const auto& item : itemsOf(lines)) {
    const std::int32_t hotspotId = nestedId(item, "hotspot");
    if (hotspotId > 0) notes[hotspotId] = {item.string("playNote"), item.string("playTime")};
  }
  return notes;
}

void WDRCitySync::synHotspotsToDatabase(PackageTransaction& tx, const json::Value& list, std::int32_t cityId,
                                        PlayNotes* playNotes) {
  std::vector<simdjson::dom::element> items;
  std::vector<std::int32_t> ids;
  // A first pass collects the object elements and their ids, with 0 for a missing id, so that
  // HotspotBulkWrite receives every id before any row is written.
  for (auto item : arrayOf(list)) {
    if (item.type() != simdjson::dom::element_type::OBJECT) continue;
    items.push_back(item);
    ids.push_back(json::Value(item).int32("id").value_or(0));
  }
  enum Slot : std::size_t {
    kName,
    kIntro,
    kDescription,
    kBusinessStart,
    kBusinessEnd,
    kRefPrice,
    kPrePrice,
    kLevel,
    kLatitude,
    kLongitude,
    kLatitudeOffset,
    kLongitudeOffset,
    kImgCount,
    kTypeId,
    kSmaImg,
    kAudioPath
  };
  JsonFields f({"name", "intro", "description", "businessStart", "businessEnd", "refPrice", "prePrice",
                "level", "latitude", "longitude", "latitudeOffset", "longitudeOffset", "imgCount", "typeId",
                "smaImg", "audioPath"});
  // A city's thousands of hotspots go in without the search index's per-row
  // triggers; the index takes them in set-wise before the import commits.
  HotspotBulkWrite bulk(tx, ids);
  // A null or empty map skips the lookup for each hotspot.
  const bool withPlayNotes = playNotes && !playNotes->empty();
  PackageStatement insert(tx, PackageTables::kReplaceHotspotSQL);
  // The audio folder is looked up once for the whole list.
  const std::string audioFolder = WDRSysConfig::getAudioFolderPath();
  std::string relativeAudio;
  std::optional<std::string> audioPath;
  for (std::size_t i = 0; i < items.size(); ++i) {
    f.read(items[i]);
    // audioPath is cleared for each hotspot, so a hotspot without audio never keeps the previous
    // one's path. relativeAudio is a buffer reused across hotspots.
    audioPath.reset();
    if (auto audio = f.text(kAudioPath)) {
      relativeAudio.assign(*audio);
      audioPath = WDRSysConfig::getAudioFilePath(audioFolder, relativeAudio);
    }
    // The name is kept so it can be passed to bulk.written once the row is stored.
    const auto name = f.text(kName);
    // The placeholders follow kReplaceHotspotSQL, whose fixed NULLs and zeros fill the columns a
    // package does not carry.
    insert.integer(1, ids[i])
        .text(2, name)
        .real(3, f.numberOr(kLatitude))
        .real(4, f.numberOr(kLongitude))
        .text(5, audioPath)
        .integer(6, f.int32Or(kTypeId))
        .text(7, f.text(kDescription))
        .integer(8, f.int32Or(kLevel))
        .real(9, f.numberOr(kLatitudeOffset))
        .real(10, f.numberOr(kLongitudeOffset))
        .integer(11, f.int32Or(kImgCount))
        .text(12, f.text(kSmaImg))
        .integer(13, cityId)
        .text(14, f.text(kIntro))
        .text(15, f.text(kBusinessStart))
        .text(16, f.text(kBusinessEnd))
        .text(17, f.text(kPrePrice))
        .text(18, f.text(kRefPrice));
    PlayNote* play = nullptr;
    if (withPlayNotes) {
      auto found = playNotes->find(ids[i]);
      if (found != playNotes->end()) play = &found->second;
    }
    // In the SQL, ?19 is PLAYTIME and ?20 is PLAYNOTE, hence time before note. Hotspots without a
    // note get NULL in both.
    if (play) {
      insert.text(19, play->time).text(20, play->note);
    } else {
      insert.null(19).null(20);
    }
    if (!insert.run()) return;
    // The note is marked only after its row is stored; synChannelLineToDatabase skips marked
    // hotspots.
    if (play) play->written = true;
    // Each stored hotspot is reported to the bulk writer together with its name.
    bulk.written(ids[i], name);
  }
}

void WDRCitySync::synChannelInfoToDatabase(PackageTransaction& tx, const json::Value& list) {
  for (const auto& item : itemsOf(list)) {
    WDRChannel c;
    // The city comes from a nested city object and is 0 when that object is absent.
    c.cityId = nestedId(item, "city");
    c.channelId = intOr(item, "id");
    c.objId = intOr(item, "objId");
    c.name = item.string("channelName");
    // A channel without parentId is logged and still written, keeping the parentId the record was
    // built with.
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

void WDRCitySync::synChannelLineToDatabase(PackageTransaction& tx, const json::Value& list,
                                           const PlayNotes* playNotes) {
  for (const auto& item : itemsOf(list)) {
    WDRHotspotLine line;
    // The hotspot and itinerary ids come from nested objects, and a missing one is written as 0.
    line.hotspotId = nestedId(item, "hotspot");
    line.day = intOr(item, "dayOrder");
    line.lineId = nestedId(item, "travelLine");
    const std::int32_t hotspotId = line.hotspotId;
    // The line row is written before the play note, and a failed write stops the list.
    if (!PackageTables::replace(tx, line)) return;
    // The itinerary's spoken note belongs to the hotspot row written earlier
    // in the same import; an unknown hotspot changes nothing. A row the
    // hotspot writer wrote holds the last line's note already.
    if (hotspotId <= 0) continue;
    // Without a map, every line with a positive hotspot id updates that hotspot's row.
    if (playNotes) {
      auto found = playNotes->find(hotspotId);
      if (found != playNotes->end() && found->second.written) continue;
    }
    if (!PackageTables::updateHotspotPlay(tx, hotspotId, item.string("playNote"), item.string("playTime")))
      return;
  }
}

void WDRCitySync::synTravelLineToDatabase(PackageTransaction& tx, const json::Value& list) {
  for (const auto& item : itemsOf(list)) {
    auto id = item.int32("id");
    // Lines without an id are skipped, and the download, publish and valid flags are always set to
    // 1.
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
    // Spots without an id are skipped, and every stored spot is marked as downloaded.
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
    // Links are written even when ids are missing; each missing id becomes 0.
    link.hotspotSpotId = intOr(item, "id");
    if (!PackageTables::replace(tx, link)) return;
  }
}

void WDRCitySync::synHotspotTypesToDatabase(PackageTransaction& tx, const json::Value& list) {
  for (const auto& item : itemsOf(list)) {
    auto id = item.int32("id");
    // Types without an id are skipped. The parent comes from pid and is 0 when absent.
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
