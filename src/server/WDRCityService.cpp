#include "server/WDRCityService.h"

#include <mutex>

#include "core/WDRSysConfig.h"
#include "platform/Log.h"
#include "server/WDRServiceSupport.h"
#include "store/InstallLock.h"
#include "store/dao/WDRCityDao.h"
#include "store/dao/WDRImgDao.h"
#include "store/dao/WDRNoteDao.h"
#include "store/dao/WDRNoteTypeDao.h"
#include "store/dao/WDRUpdateConnectDao.h"

namespace wandora {
namespace ep = endpoints;
using service::setDouble;
using service::setInt;
using service::setText;

namespace {

// A catalogue entry; the refreshed catalogue also reads the two flags.
WDRCity catalogueCity(const json::Value& v, bool withFlags) {
  WDRCity city;
  setInt(city.cityId, v, "id");
  setText(city.cityName, v, "name");
  setText(city.pinyin, v, "pinyin");
  setText(city.thumbImg, v, "thumbImg");
  setDouble(city.latitude, v, "latitude");
  setDouble(city.longitude, v, "longitude");
  setText(city.tags, v, "tags");
  setInt(city.isRecome, v, "isRecome");
  setText(city.historyDate, v, "updateDate");
  setText(city.intro, v, "intro");
  if (withFlags) {
    setInt(city.isPub, v, "isPub");
    setInt(city.valid, v, "valid");
  }
  return city;
}

bool writeWhole(WDRCityDao& dao, const WDRCity& city) {
  return dao.isExistCity(city.cityId) ? dao.update(city) : dao.insert(city);
}

}  // namespace

std::vector<WDRCity> WDRCityService::getAllCitys() {
  auto doc = service::parse(service::post(ep::kCityJsonList, {}));
  std::vector<WDRCity> cities;
  if (!doc) return cities;
  WDRCityDao dao;
  for (const auto& entry : doc->root().array("cities")) {
    auto city = catalogueCity(entry, false);
    writeWhole(dao, city);
    cities.push_back(std::move(city));
  }
  return cities;
}

std::vector<WDRCity> WDRCityService::getCitysByUpdate() {
  WDRRequestParams params;
  params.add("updateDate", service::nowText());
  auto doc = service::parse(service::post(ep::kCityJsonList, params));
  WDRCityDao dao;
  if (doc) {
    for (const auto& entry : doc->root().array("cities")) {
      auto city = catalogueCity(entry, true);
      auto existing = dao.getCity(city.cityId);
      if (existing && existing->isDownload != 0) city.isDownload = existing->isDownload;
      city.historyDate = existing ? existing->historyDate : std::nullopt;
      if (city.isPub != 1 || city.valid != 1) continue;
      if (existing) {
        dao.update(city);
      } else {
        dao.insert(city);
      }
    }
  }
  return dao.getAllCitys();
}

std::optional<WDRCity> WDRCityService::getDataFromServer(std::int32_t cityId) {
  auto url = WDRHttpAPI::urlFor(ep::kCityQueryInfo);
  if (!url) return getDataFromDatabase(cityId);
  WDRUpdateConnectDao connects;
  WDRUpdateConnect key;
  key.objId = cityId;
  key.connectUrl = *url;
  auto record = connects.getObject(key);

  WDRRequestParams params;
  params.add("id", cityId);
  if (auto date = service::sentDate(record)) params.add("updateDate", *date);
  auto doc = service::parse(WDRHttpAPI::postRequest(*url, params));

  // The answer is written under the install lock: a package of the same city
  // installed meanwhile would otherwise write older rows between these and
  // this answer's date.
  std::lock_guard installing(InstallLock::mutex());
  // Every import must commit before the answer's date may be kept.
  bool committed = true;
  std::optional<std::string> answerDate;
  if (doc) {
    auto root = doc->root();
    if (auto city = root.get("city"); city && city->isObject() && city->size() > 0) {
      committed = synCityToDatabase(city) != 0 && committed;
    }
    committed = synNoteTypesToDatabase(root.array("cityNoteTypes"), cityId) && committed;
    committed = synNotesToDatabase(root.array("notes"), cityId) && committed;
    committed = synImgsToDatabase(root.array("imgs"), cityId) && committed;
    committed = synHotspotTypesToDatabase(root.array("listHotspotType")) && committed;
    answerDate = root.string("updateDate");
  }
  synCityUpdate(cityId);

  if (committed) {
    if (record && answerDate) {
      record->updateDate = answerDate;
      connects.updateObject(*record);
    } else if (!record && WDRSysConfig::isNetworkReachable()) {
      // First visit: remember the answer's date (empty when it had none).
      WDRUpdateConnect fresh = key;
      fresh.updateDate = answerDate.value_or("");
      connects.insertObject(fresh);
    }
  } else {
    platform::log().warn("city {} information not fully written; update date kept", cityId);
  }
  return getDataFromDatabase(cityId);
}

std::optional<WDRCity> WDRCityService::getDataFromDatabase(std::int32_t cityId) {
  synCityUpdate(cityId);
  auto city = WDRCityDao().getCity(cityId);
  if (!city) return std::nullopt;
  WDRNoteType typeFilter;
  typeFilter.cityId = cityId;
  for (auto& type : WDRNoteTypeDao().getList(typeFilter)) {
    // A type of id 0 would not filter; it has no notes of its own. The notes
    // (with their bodies) are read when something first asks for them, on
    // the asking thread, not every time the city is assembled.
    if (type.noteTypeId != 0) {
      type.noteArray = WDRNoteList::readOnFirstUse([cityId, typeId = type.noteTypeId] {
        WDRNote noteFilter;
        noteFilter.cityId = cityId;
        noteFilter.noteTypeId = typeId;
        return WDRNoteDao().getList(noteFilter);
      });
    }
    city->addNoteType(type);
  }
  for (const auto& img : WDRImgDao().selectImgsByObjId(cityId, WDRImg::kTypeCity))
    city->addImg(img);
  return city;
}

void WDRCityService::synCityUpdate(std::int32_t cityId) {
  WDRCityDao dao;
  auto city = dao.getCity(cityId);
  if (!city) return;
  city->historyDate = service::nowText();
  dao.update(*city);
}

std::optional<WDRWeather> WDRCityService::getCityWeather(std::int32_t cityId) {
  WDRRequestParams params;
  params.add("id", cityId);
  auto answer = service::post(ep::kWeatherGetData, params);
  platform::log().info("response=={}", answer.value_or("(null)"));
  auto doc = service::parse(answer);
  if (!doc) return std::nullopt;
  auto w = doc->root().get("weather");
  if (!w || !w->isObject()) return std::nullopt;
  WDRWeather weather;
  setText(weather.cityName, *w, "cityName");
  setText(weather.currentDay, *w, "currentyDay");
  setText(weather.currentIcon, *w, "currentIcon");
  setText(weather.currentInfo, *w, "currentInfo");
  setText(weather.currentTemp, *w, "currentTemp");
  setText(weather.next1Day, *w, "next1Day");
  setText(weather.next1Icon, *w, "next1Icon");
  setText(weather.next1Temp, *w, "next1Temp");
  setText(weather.next1Info, *w, "next1Info");
  setText(weather.next2Day, *w, "next2Day");
  setText(weather.next2Icon, *w, "next2Icon");
  setText(weather.next2Temp, *w, "next2Temp");
  setText(weather.next2Info, *w, "next2Info");
  setText(weather.next3Day, *w, "next3Day");
  setText(weather.next3Icon, *w, "next3Icon");
  setText(weather.next3Temp, *w, "next3Temp");
  setText(weather.next3Info, *w, "next3Info");
  setText(weather.nowTemp, *w, "nowTemp");
  setText(weather.time, *w, "updateDate");
  setText(weather.dressInfo, *w, "cyjy");
  setText(weather.travelInfo, *w, "jyhd");
  return weather;
}

}  // namespace wandora
