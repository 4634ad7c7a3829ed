#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "store/dao/WDRBaseDao.h"
#include "store/records/WDRCity.h"

namespace wandora {

// Cities of the catalogue (SM_T_CITY).
class WDRCityDao : public WDRBaseDao {
 public:
  static constexpr const char* kCreateSQL =
      "CREATE TABLE IF NOT EXISTS SM_T_CITY(ID INTEGER PRIMARY KEY,NAME TEXT,CODE TEXT,PINYIN TEXT,THUMB_IMG "
      "TEXT,DESCRIPTION LONGTEXT,CITY_UPDATE_DATE TEXT,NOTE_TYPE_UPDATE_DATE TEXT,NOTE_UPDATE_DATE "
      "TEXT,HOTSPOT_UPDATE_DATE TEXT,IS_DOWNLOAD INTEGER,WEATHER_CITY TEXT,LONGITUDE TEXT,LATITUDE TEXT,TAGS "
      "TEXT,INTRO TEXT,IS_RECOME INTEGER,IS_PUB INTEGER,VALID INTEGER,HISTORYDATE TEXT);";

  bool createTable();
  std::vector<WDRCity> getAllCitys();
  // Cities chosen before, most recent first.
  std::vector<WDRCity> getHistoryCitys();
  // The city, or none (also when several rows match).
  std::optional<WDRCity> getCity(std::int32_t cityId);
  // The first row with the identifier, or none.
  std::optional<WDRCity> getCityByCityId(std::int32_t cityId);
  std::optional<WDRCity> getTheCity(const std::string& pinyin);
  bool isExistCity(std::int32_t cityId);
  bool insert(const WDRCity& city);
  bool update(const WDRCity& city);
  bool clearData();

 private:
  std::vector<WDRCity> list(const std::string& where, const SqlParams& params);
};

}  // namespace wandora
