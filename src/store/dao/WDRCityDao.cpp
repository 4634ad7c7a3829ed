/*
 * Maps WDRCity to SM_T_CITY by hand rather than through the generic record mapping. kColumns fixes
 * the order of the selected columns, readCity reads them back by that position, and
 * putColumnsAfterId binds the same fields in the same order for writes. The three must change
 * together; a column added to one but not the others shifts every later value into the wrong
 * field.
 */
#include "store/dao/WDRCityDao.h"

namespace wandora {

namespace {

// Ends with a space so that list() can append a clause; that clause must start with and supply the
// FROM.
constexpr const char* kColumns =
    "SELECT "
    "ID,NAME,CODE,PINYIN,IS_DOWNLOAD,DESCRIPTION,WEATHER_CITY,LONGITUDE,LATITUDE,TAGS,INTRO,IS_RECOME,IS_PUB,"
    "VALID,HISTORYDATE,THUMB_IMG ";

WDRCity readCity(const WDRStatement& s) {
  WDRCity city;
  city.cityId = s.intColumn(0);
  city.cityName = s.textColumn(1);
  city.cityCode = s.textColumn(2);
  city.pinyin = s.textColumn(3);
  city.isDownload = s.intColumn(4);
  city.description = s.textColumn(5);
  city.weatherCity = s.textColumn(6);
  city.longitude = s.doubleColumn(7);
  city.latitude = s.doubleColumn(8);
  city.tags = s.textColumn(9);
  city.intro = s.textColumn(10);
  city.isRecome = s.intColumn(11);
  city.isPub = s.intColumn(12);
  city.valid = s.intColumn(13);
  city.historyDate = s.textColumn(14);
  city.thumbImg = s.textColumn(15);
  return city;
}

// The 15 columns after ID, in the order of the INSERT and UPDATE statements.
void putColumnsAfterId(SqlParams& p, const WDRCity& city) {
  WDRBaseDao::paramsPutStringOrNull(p, city.cityName);
  WDRBaseDao::paramsPutStringOrNull(p, city.cityCode);
  WDRBaseDao::paramsPutStringOrNull(p, city.pinyin);
  p.emplace_back(WDRDaoIntNumber(city.isDownload));
  WDRBaseDao::paramsPutStringOrNull(p, city.description);
  WDRBaseDao::paramsPutStringOrNull(p, city.weatherCity);
  p.emplace_back(WDRDaoDoubleNumber(city.longitude));
  p.emplace_back(WDRDaoDoubleNumber(city.latitude));
  WDRBaseDao::paramsPutStringOrNull(p, city.tags);
  WDRBaseDao::paramsPutStringOrNull(p, city.intro);
  p.emplace_back(WDRDaoIntNumber(city.isRecome));
  p.emplace_back(WDRDaoIntNumber(city.isPub));
  p.emplace_back(WDRDaoIntNumber(city.valid));
  WDRBaseDao::paramsPutStringOrNull(p, city.historyDate);
  WDRBaseDao::paramsPutStringOrNull(p, city.thumbImg);
}

}  // namespace

// Runs kCreateSQL without parameters; the table's shape comes from that text, not from WDRCity's
// fields.
bool WDRCityDao::createTable() {
  return executeSQL(kCreateSQL);
}

std::vector<WDRCity> WDRCityDao::list(const std::string& where, const SqlParams& params) {
  std::vector<WDRCity> cities;
  // A statement that failed to prepare yields no rows, so errors come back as an empty list.
  WDRStatement s = query(std::string(kColumns) + where, params);
  while (s.step())
    cities.push_back(readCity(s));
  return cities;
}

std::vector<WDRCity> WDRCityDao::getAllCitys() {
  return list("FROM SM_T_CITY", {});
}

std::vector<WDRCity> WDRCityDao::getHistoryCitys() {
  // Only cities with a HISTORYDATE, ordered by its stored value descending.
  return list("FROM SM_T_CITY WHERE HISTORYDATE IS NOT NULL ORDER BY HISTORYDATE DESC", {});
}

std::optional<WDRCity> WDRCityDao::getCity(std::int32_t cityId) {
  // sql is built only for the log message; the query itself goes through list().
  const std::string sql = std::string(kColumns) + "FROM SM_T_CITY WHERE ID=?";
  auto cities = list("FROM SM_T_CITY WHERE ID=?", {WDRDaoIntNumber(cityId)});
  if (cities.size() > 1) platform::log().error("error:Too many results returned for sql:{}", sql);
  // Zero rows and more than one both give nullopt; only the latter is logged.
  if (cities.size() != 1) return std::nullopt;
  return std::move(cities.front());
}

std::optional<WDRCity> WDRCityDao::getCityByCityId(std::int32_t cityId) {
  WDRStatement s = query(std::string(kColumns) + "FROM SM_T_CITY WHERE ID=?", {WDRDaoIntNumber(cityId)});
  // Unlike getCity, the first row is taken without checking for more.
  if (!s.step()) return std::nullopt;
  return readCity(s);
}

std::optional<WDRCity> WDRCityDao::getTheCity(const std::string& pinyin) {
  const std::string sql = std::string(kColumns) + "FROM SM_T_CITY WHERE PINYIN=?";
  auto cities = list("FROM SM_T_CITY WHERE PINYIN=?", {pinyin});
  if (cities.size() > 1) platform::log().error("error:Too many results returned for sql:{}", sql);
  if (cities.size() != 1) return std::nullopt;
  return std::move(cities.front());
}

bool WDRCityDao::isExistCity(std::int32_t cityId) {
  WDRStatement s = query("SELECT COUNT(1) FROM SM_T_CITY WHERE ID=?", {WDRDaoIntNumber(cityId)});
  // False when the statement yields no row or the count is zero.
  return s.step() && s.int64Column(0) > 0;
}

bool WDRCityDao::insert(const WDRCity& city) {
  // ID is bound first, matching the first placeholder, then the 15 columns.
  SqlParams p{WDRDaoIntNumber(city.cityId)};
  putColumnsAfterId(p, city);
  return executeSQL(
      "INSERT INTO "
      "SM_T_CITY(ID,NAME,CODE,PINYIN,IS_DOWNLOAD,DESCRIPTION,WEATHER_CITY,LONGITUDE,LATITUDE,TAGS,INTRO,IS_"
      "RECOME,IS_"
      "PUB,VALID,HISTORYDATE,THUMB_IMG) VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
      p);
}

bool WDRCityDao::update(const WDRCity& city) {
  SqlParams p;
  putColumnsAfterId(p, city);
  // ID goes last here because it fills the WHERE placeholder after the 15 SET columns.
  p.emplace_back(WDRDaoIntNumber(city.cityId));
  return executeSQL(
      "UPDATE SM_T_CITY SET "
      "NAME=?,CODE=?,PINYIN=?,IS_DOWNLOAD=?,DESCRIPTION=?,WEATHER_CITY=?,LONGITUDE=?,LATITUDE=?,TAGS=?,INTRO="
      "?,IS_"
      "RECOME=?,IS_PUB=?,VALID=?,HISTORYDATE=?,THUMB_IMG=? WHERE ID=?",
      p);
}

bool WDRCityDao::clearData() {
  // Removes every row; the table itself stays.
  return executeSQL("DELETE FROM SM_T_CITY");
}

}  // namespace wandora
