// The JSON-to-store mappings of city information (also used by packages).
#include "platform/Log.h"
#include "server/WDRCityService.h"
#include "server/WDRServiceSupport.h"
#include "store/dao/WDRCityDao.h"
#include "store/dao/WDRHotspotTypeDao.h"
#include "store/dao/WDRImgDao.h"
#include "store/dao/WDRNoteDao.h"
#include "store/dao/WDRNoteTypeDao.h"

namespace wandora {

using service::setDouble;
using service::setInt;
using service::setText;

std::int32_t WDRCityService::synCityToDatabase(const std::optional<json::Value>& value) {
  if (!value || !value->isObject()) return 0;
  const auto& v = *value;
  WDRCity city;
  setInt(city.cityId, v, "id");
  setText(city.cityName, v, "name");
  setText(city.cityCode, v, "code");
  setText(city.pinyin, v, "pinyin");
  setText(city.description, v, "description");
  setText(city.weatherCity, v, "weatherCity");
  setDouble(city.longitude, v, "longitude");
  setDouble(city.latitude, v, "latitude");
  setInt(city.isDownload, v, "isDownload");
  setText(city.tags, v, "tags");

  WDRCityDao dao;
  auto existing = dao.getCity(city.cityId);
  if (existing) {
    // Introduction and thumbnail belong to the catalogue row.
    city.intro = existing->intro;
    city.thumbImg = existing->thumbImg;
    if (city.isDownload == 0) city.isDownload = existing->isDownload;
  }
  bool written = existing ? dao.update(city) : dao.insert(city);
  return written ? city.cityId : 0;
}

bool WDRCityService::synNoteTypesToDatabase(const std::vector<json::Value>& items, std::int32_t cityId) {
  std::vector<WDRNoteType> types;
  for (const auto& v : items) {
    WDRNoteType type;
    setInt(type.noteTypeId, v, "id");
    type.cityId = cityId;
    setText(type.name, v, "name");
    setText(type.img, v, "img");
    setText(type.tags, v, "tags");
    setInt(type.orderId, v, "orderId");
    setInt(type.hotspotType, v, "hotspotTypeId");
    type.displayType = v.int32("displayType").value_or(1);
    types.push_back(std::move(type));
  }
  return types.empty() || WDRNoteTypeDao().addNoteTypes(types);
}

bool WDRCityService::synNotesToDatabase(const std::vector<json::Value>& items, std::int32_t cityId) {
  std::vector<WDRNote> notes;
  WDRNoteDao dao;
  bool ok = true;
  for (const auto& v : items) {
    if (!v.has("noteTypeId")) continue;
    auto id = v.int32("id").value_or(0);
    if (v.string("valid") == "0") {
      ok = dao.deleteNote(id) && ok;
      continue;
    }
    WDRNote note;
    note.noteId = id;
    setInt(note.noteTypeId, v, "noteTypeId");
    setText(note.content, v, "content");
    note.isDownload = note.content ? 1 : 0;
    setText(note.title, v, "title");
    setInt(note.isMoreImg, v, "isMoreImg");
    setText(note.intro, v, "intro");
    setText(note.smaImg, v, "smaImg");
    setInt(note.imgCount, v, "imgCount");
    setInt(note.hotspotId, v, "hotspotId");
    setText(note.hotspotName, v, "hotspotName");
    setText(note.notice, v, "notice");
    setText(note.updateDate, v, "updateDate");
    setInt(note.linkToCity, v, "linkToCity");
    note.cityId = cityId;
    setInt(note.recome, v, "recome");
    setInt(note.order, v, "orderId");
    notes.push_back(std::move(note));
  }
  return (notes.empty() || dao.addNotes(notes)) && ok;
}

bool WDRCityService::synImgsToDatabase(const std::vector<json::Value>& items, std::int32_t cityId) {
  std::vector<WDRImg> imgs;
  for (const auto& v : items) {
    WDRImg img;
    setInt(img.imgId, v, "id");
    img.objId = v.int32("objId").value_or(cityId);
    setInt(img.type, v, "objType");
    setText(img.bigImg, v, "bigImg");
    setText(img.midImg, v, "midImg");
    setText(img.smaImg, v, "smaImg");
    setText(img.description, v, "describe");
    setText(img.title, v, "title");
    setInt(img.imgHotspotId, v, "img_hotspotId");
    imgs.push_back(std::move(img));
  }
  return imgs.empty() || WDRImgDao().addImgs(imgs);
}

bool WDRCityService::synHotspotTypesToDatabase(const std::vector<json::Value>& items) {
  std::vector<WDRHotspotType> types;
  for (const auto& v : items) {
    auto id = v.int32("id");
    if (!id) continue;
    WDRHotspotType type;
    type.hotspotTypeId = *id;
    setText(type.name, v, "name");
    setInt(type.parentId, v, "pid");
    setText(type.tags, v, "tags");
    types.push_back(std::move(type));
  }
  return types.empty() || WDRHotspotTypeDao().addHotspotTypes(types);
}

}  // namespace wandora
