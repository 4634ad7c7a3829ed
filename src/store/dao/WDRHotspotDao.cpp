#include "store/dao/WDRHotspotDao.h"

#include <algorithm>
#include <iterator>
#include <string_view>
#include <vector>

#include "store/dao/LikePattern.h"
#include "store/dao/WDRHotspotLineDao.h"
#include "store/dao/WDRHotspotSpotDao.h"
#include "store/search/HanReadings.h"
#include "store/search/HotspotSearchIndex.h"

namespace wandora {

const char* const WDRHotspotDao::kColumnList =
    "ID,NAME,LATITUDE,LONGITUDE,AUDIO_PATH,HOTSPOT_TYPE_ID,DESCRIPTION,LEVEL,LATITUDE_OFFSET,LONGITUDE_"
    "OFFSET,MAIL,"
    "PHONE,FAX,BOOK_PHONE,WEB_SITE,ADDRESS,IMG_COUNT,SMA_IMG,CITY_ID,INTRO,IS_DOWNLOAD,CURRENT_SCORE,EVA_"
    "COUNT,TOT_"
    "SCORE,TAG,IS_RECOMMEND,BUSINESSSTART,BUSINESSEND,PREPRICE,REFPRICE,CHANNELID,CHANNELOID,CHANNELPID,"
    "CHANNELTYPE,"
    "PLAYTIME,PLAYNOTE";

namespace {

// Logs the statement, runs it and reads every row as a hotspot.
std::vector<WDRHotspot> readHotspots(WDRHotspotDao& dao, const std::string& sql, const SqlParams& params) {
  platform::log().debug("sql :{}", sql);
  std::vector<WDRHotspot> hotspots;
  WDRStatement s = dao.query(sql, params);
  // Each record is read in place: a city's list is tens of thousands of
  // records of some thirty fields, and a temporary moved in costs as much
  // as reading it.
  while (s.step())
    WDRHotspotDao::readHotspotInto(s, hotspots.emplace_back());
  return hotspots;
}

const std::string& selectPrefix() {
  static const std::string prefix = std::string("SELECT ") + WDRHotspotDao::kColumnList + " ";
  return prefix;
}

const std::string& hotspotInsertSQL() {
  static const std::string sql = [] {
    std::string s = std::string("INSERT INTO SM_T_HOTSPOT(") + WDRHotspotDao::kColumnList + ") VALUES(";
    for (int i = 0; i < WDRHotspotDao::kColumnCount; ++i)
      s += i == 0 ? "?" : ",?";
    return s + ")";
  }();
  return sql;
}

// The insert of a travel line's hotspot; a stored one takes the line's play
// time and note only.
const std::string& lineHotspotSQL() {
  static const std::string sql =
      hotspotInsertSQL() +
      " ON CONFLICT(ID) DO UPDATE SET PLAYTIME=excluded.PLAYTIME,PLAYNOTE=excluded.PLAYNOTE";
  return sql;
}

// The column names after ID, in order.
std::vector<std::string_view> columnsAfterId() {
  std::vector<std::string_view> names;
  const std::string_view columns = WDRHotspotDao::kColumnList;
  std::size_t start = columns.find(',') + 1;
  while (start < columns.size()) {
    std::size_t end = columns.find(',', start);
    if (end == std::string_view::npos) end = columns.size();
    names.push_back(columns.substr(start, end - start));
    start = end + 1;
  }
  return names;
}

const std::string& hotspotUpdateSQL() {
  static const std::string sql = [] {
    std::string s = "UPDATE SM_T_HOTSPOT SET ";
    bool first = true;
    for (auto column : columnsAfterId()) {
      s += (first ? "" : ",") + std::string(column) + "=?";
      first = false;
    }
    return s + " WHERE ID=?";
  }();
  return sql;
}

// What a hotspot list does not carry: the details fetched or installed for a
// single hotspot, and the mark that they were.
bool isDetailColumn(std::string_view column) {
  static constexpr std::string_view kDetails[] = {"DESCRIPTION", "PHONE",     "BOOK_PHONE", "IMG_COUNT",
                                                  "IS_DOWNLOAD", "CHANNELID", "CHANNELOID", "CHANNELPID",
                                                  "CHANNELTYPE", "PLAYTIME",  "PLAYNOTE"};
  return std::find(std::begin(kDetails), std::end(kDetails), column) != std::end(kDetails);
}

// The insert of a list row. A stored hotspot takes the whole row instead,
// unless it was downloaded (IS_DOWNLOAD 1): then it keeps its detail columns.
// One statement either way, so a city's list is one step per row.
const std::string& listRowSQL() {
  static const std::string sql = [] {
    std::string s = hotspotInsertSQL() + " ON CONFLICT(ID) DO UPDATE SET ";
    bool first = true;
    for (auto name : columnsAfterId()) {
      const std::string column(name);
      s += first ? "" : ",";
      first = false;
      if (isDetailColumn(column))
        s += column + "=CASE IS_DOWNLOAD WHEN 1 THEN " + column + " ELSE excluded." + column + " END";
      else
        s += column + "=excluded." + column;
    }
    return s;
  }();
  return sql;
}

}  // namespace

SqlParams WDRHotspotDao::columnParams(const WDRHotspot& h) {
  SqlParams p;
  p.reserve(kColumnCount);
  auto text = [&p](const OptionalText& t) { paramsPutStringOrNull(p, t); };
  auto integer = [&p](std::int32_t v) { p.emplace_back(WDRDaoIntNumber(v)); };
  auto real = [&p](double v) { p.emplace_back(WDRDaoDoubleNumber(v)); };
  integer(h.hotspotId);
  text(h.hotspotName);
  real(h.latitude);
  real(h.longitude);
  text(h.audioPath);
  integer(h.hotspotTypeId);
  text(h.description);
  integer(h.level);
  real(h.latiudeOffset);
  real(h.longitudeOffset);
  text(h.mail);
  text(h.phone);
  text(h.fax);
  text(h.bookphone);
  text(h.website);
  text(h.address);
  integer(h.imgCount);
  text(h.smaImg);
  integer(h.cityId);
  text(h.intro);
  integer(h.isDownload);
  integer(h.currentScore);
  integer(h.evaCount);
  integer(h.totScore);
  text(h.tag);
  integer(h.isRecommend);
  text(h.businessStart);
  text(h.businessEnd);
  text(h.prePrice);
  text(h.refPrice);
  integer(h.channelId);
  integer(h.channelOrderId);
  integer(h.channelPId);
  integer(h.channelType);
  text(h.playTime);
  text(h.playNote);
  return p;
}

WDRHotspot WDRHotspotDao::readHotspot(const WDRStatement& s) {
  WDRHotspot h;
  readHotspotInto(s, h);
  return h;
}

void WDRHotspotDao::readHotspotInto(const WDRStatement& s, WDRHotspot& h) {
  h.hotspotId = s.intColumn(0);
  h.hotspotName = s.recordTextColumn(1);
  h.latitude = s.doubleColumn(2);
  h.longitude = s.doubleColumn(3);
  h.audioPath = s.recordTextColumn(4);
  h.hotspotTypeId = s.intColumn(5);
  h.description = s.recordTextColumn(6);
  h.level = s.intColumn(7);
  h.latiudeOffset = s.doubleColumn(8);
  h.longitudeOffset = s.doubleColumn(9);
  h.mail = s.recordTextColumn(10);
  h.phone = s.recordTextColumn(11);
  h.fax = s.recordTextColumn(12);
  h.bookphone = s.recordTextColumn(13);
  h.website = s.recordTextColumn(14);
  h.address = s.recordTextColumn(15);
  h.imgCount = s.intColumn(16);
  h.smaImg = s.recordTextColumn(17);
  h.cityId = s.intColumn(18);
  h.intro = s.recordTextColumn(19);
  h.isDownload = s.intColumn(20);
  h.currentScore = s.intColumn(21);
  h.evaCount = s.intColumn(22);
  h.totScore = s.intColumn(23);
  h.tag = s.recordTextColumn(24);
  h.isRecommend = s.intColumn(25);
  h.businessStart = s.recordTextColumn(26);
  h.businessEnd = s.recordTextColumn(27);
  h.prePrice = s.recordTextColumn(28);
  h.refPrice = s.recordTextColumn(29);
  h.channelId = s.intColumn(30);
  h.channelOrderId = s.intColumn(31);
  h.channelPId = s.intColumn(32);
  h.channelType = s.intColumn(33);
  h.playTime = s.recordTextColumn(34);
  h.playNote = s.recordTextColumn(35);
}

bool WDRHotspotDao::createTable() {
  return executeSQL(kCreateSQL);
}

std::optional<WDRHotspot> WDRHotspotDao::getHotspotById(std::int32_t hotspotId) {
  const std::string sql = selectPrefix() + "FROM SM_T_HOTSPOT WHERE ID=?";
  WDRStatement s = query(sql, {WDRDaoIntNumber(hotspotId)});
  if (!s.step()) return std::nullopt;
  WDRHotspot hotspot = readHotspot(s);
  if (s.step()) {
    platform::log().error("error:Too many results returned for statement:{}", sql);
    return std::nullopt;
  }
  return hotspot;
}

std::vector<WDRHotspot> WDRHotspotDao::getHotspotListByCity(std::int32_t cityId) {
  std::vector<WDRHotspot> hotspots;
  // Room for every row first, each record then read in its place: a city's
  // records are large, and moving them all at every growth of the list
  // costs more than counting the rows on the city's index.
  {
    WDRStatement count =
        query("SELECT COUNT(*) FROM SM_T_HOTSPOT WHERE CITY_ID=?", {WDRDaoIntNumber(cityId)});
    if (count.step())
      hotspots.reserve(static_cast<std::size_t>(std::max<std::int64_t>(0, count.int64Column(0))));
  }
  WDRStatement s = query(selectPrefix() + "FROM SM_T_HOTSPOT WHERE CITY_ID=?", {WDRDaoIntNumber(cityId)});
  while (s.step())
    readHotspotInto(s, hotspots.emplace_back());
  return hotspots;
}

namespace {

// " AND (...)" with a type code containing one of types, or nothing.
std::string typesCondition(const std::vector<std::string>& types, SqlParams& params) {
  std::string sql;
  if (!types.empty()) {
    sql += " AND (";
    for (std::size_t i = 0; i < types.size(); ++i) {
      // Substring match on the type code, as the stored data expects (1 also matches 15).
      sql += std::string(i == 0 ? " " : " OR ") + "HOTSPOT_TYPE_ID " + kLikeContains + " ";
      params.emplace_back(escapeLike(types[i]));
    }
    sql += ")";
  }
  return sql;
}

// The condition every keyword search applies to its rows: city, keyword in
// the tag or the name and, when given, a type code containing one of types.
// Parameters after the city's: the keyword twice, then the types.
std::string searchCondition(const std::string& keyword, const std::vector<std::string>& types,
                            SqlParams& params) {
  std::string sql = std::string("CITY_ID=? AND  (TAG ") + kLikeContains + " OR NAME " + kLikeContains + ") ";
  params.emplace_back(keyword);
  params.emplace_back(keyword);
  return sql + typesCondition(types, params);
}

// The condition of the further matches: the city, the types, and not a row
// the keyword search itself finds (a NULL tag and name count as no match).
// Parameters: the city, the keyword twice, then the types.
std::string furtherCondition(std::int32_t cityId, const std::string& keyword,
                             const std::vector<std::string>& types, SqlParams& params) {
  params.emplace_back(WDRDaoIntNumber(cityId));
  params.emplace_back(escapeLike(keyword));
  params.emplace_back(escapeLike(keyword));
  return std::string("CITY_ID=? AND NOT COALESCE((TAG ") + kLikeContains + " OR NAME " + kLikeContains +
         "),0)" + typesCondition(types, params);
}

std::string asciiLower(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

// A single Latin letter or digit (folded from a full-width one, say): too
// short to search for beyond the keyword search's own rows.
bool isShortLatin(const std::string& folded) {
  return folded.size() < 2 && std::all_of(folded.begin(), folded.end(),
                                          [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Both lists in key order, each key once.
std::vector<WDRHotspot> mergeByKey(std::vector<WDRHotspot> a, std::vector<WDRHotspot> b) {
  std::vector<WDRHotspot> merged;
  merged.reserve(a.size() + b.size());
  std::size_t i = 0, k = 0;
  while (i < a.size() || k < b.size()) {
    if (k == b.size() || (i < a.size() && a[i].hotspotId < b[k].hotspotId)) {
      merged.push_back(std::move(a[i++]));
    } else if (i == a.size() || b[k].hotspotId < a[i].hotspotId) {
      merged.push_back(std::move(b[k++]));
    } else {
      merged.push_back(std::move(a[i++]));
      ++k;
    }
  }
  return merged;
}

}  // namespace

std::vector<WDRHotspot> WDRHotspotDao::searchHotspotsByCityId(std::int32_t cityId,
                                                              const std::vector<std::string>& types,
                                                              const std::optional<std::string>& keywords) {
  const std::string keyword = keywords.value_or("");
  if (!HotspotSearchIndex::canSearch(keyword) || !HotspotSearchIndex::exists(*this))
    return scanHotspotsByCityId(cityId, types, keywords);
  // The index (with the hotspots written since its last catch-up) yields the
  // rows that may hold the keyword, by key; the same condition as the scan
  // then decides, so the rows and their order (the table's key order) are
  // those of the scan. NOT INDEXED keeps the planner on those rows rather
  // than on all the city's hotspots.
  SqlParams params{HotspotSearchIndex::matchQuery(keyword), WDRDaoIntNumber(cityId)};
  const std::string sql =
      selectPrefix() +
      "FROM SM_T_HOTSPOT NOT INDEXED WHERE ID IN (SELECT rowid FROM SM_T_HOTSPOT_SEARCH "
      "WHERE SM_T_HOTSPOT_SEARCH MATCH ? UNION ALL SELECT ID FROM SM_T_HOTSPOT_SEARCH_QUEUE) AND " +
      searchCondition(escapeLike(keyword), types, params) + " ORDER BY ID";
  return readHotspots(*this, sql, params);
}

std::vector<WDRHotspot> WDRHotspotDao::scanHotspotsByCityId(std::int32_t cityId,
                                                            const std::vector<std::string>& types,
                                                            const std::optional<std::string>& keywords) {
  SqlParams params{WDRDaoIntNumber(cityId)};
  const std::string sql = selectPrefix() + "FROM SM_T_HOTSPOT WHERE " +
                          searchCondition(escapeLike(keywords.value_or("")), types, params);
  return readHotspots(*this, sql, params);
}

std::vector<WDRHotspot> WDRHotspotDao::searchFurtherHotspotsByCityId(
    std::int32_t cityId, const std::vector<std::string>& types, const std::optional<std::string>& keywords) {
  const std::string keyword = keywords.value_or("");
  const bool indexed = HotspotSearchIndex::exists(*this);
  auto run = [this](const std::string& sql, const SqlParams& params) {
    return readHotspots(*this, sql, params);
  };
  std::vector<WDRHotspot> byReading, byFolding;
  if (const auto reading = HanReadings::keywordReading(keyword)) {
    // Rows whose readings have a word beginning with the keyword's: from the
    // reading index, except queued rows (the index may still hold their old
    // readings), whose current texts are read here instead. CROSS JOIN keeps
    // the (usually empty) queue outside: the other way round, the planner
    // reads every hotspot of the table through wandora_reads_as.
    SqlParams params;
    std::string rows;
    if (indexed) {
      params = {HotspotSearchIndex::readingMatchQuery(*reading), *reading};
      rows =
          "NOT INDEXED WHERE ID IN (SELECT rowid FROM SM_T_HOTSPOT_READING WHERE SM_T_HOTSPOT_READING MATCH "
          "? "
          "EXCEPT SELECT ID FROM SM_T_HOTSPOT_SEARCH_QUEUE UNION ALL SELECT q.ID FROM "
          "SM_T_HOTSPOT_SEARCH_QUEUE q CROSS JOIN SM_T_HOTSPOT h ON h.ID=q.ID WHERE "
          "wandora_reads_as(h.NAME,h.TAG,?)) AND ";
    } else {
      params = {*reading};
      rows = "WHERE wandora_reads_as(NAME,TAG,?) AND ";
    }
    byReading = run(selectPrefix() + "FROM SM_T_HOTSPOT " + rows +
                        furtherCondition(cityId, keyword, types, params) + " ORDER BY ID",
                    params);
  }
  const std::string folded = HanReadings::fold(keyword);
  if (folded != asciiLower(keyword) && !isShortLatin(folded)) {
    // The keyword with traditional characters, full-width forms and capitals
    // folded, found as the keyword search finds its keyword.
    SqlParams params;
    std::string rows = "WHERE ";
    if (indexed && HotspotSearchIndex::canSearch(folded)) {
      params.emplace_back(HotspotSearchIndex::matchQuery(folded));
      rows =
          "NOT INDEXED WHERE ID IN (SELECT rowid FROM SM_T_HOTSPOT_SEARCH WHERE SM_T_HOTSPOT_SEARCH MATCH ? "
          "UNION ALL SELECT ID FROM SM_T_HOTSPOT_SEARCH_QUEUE) AND ";
    }
    params.emplace_back(escapeLike(folded));
    params.emplace_back(escapeLike(folded));
    rows += std::string("(TAG ") + kLikeContains + " OR NAME " + kLikeContains + ") AND ";
    byFolding = run(selectPrefix() + "FROM SM_T_HOTSPOT " + rows +
                        furtherCondition(cityId, keyword, types, params) + " ORDER BY ID",
                    params);
  }
  return mergeByKey(std::move(byReading), std::move(byFolding));
}

std::optional<std::vector<WDRHotspot>> WDRHotspotDao::selectHotspotsByTravelSpotId(std::int32_t spotId) {
  std::vector<WDRHotspot> hotspots;
  for (const auto& link : WDRHotspotSpotDao().selectHotspotSpotsBySpotId(spotId)) {
    if (auto hotspot = getHotspotById(link.hotspotId)) hotspots.push_back(std::move(*hotspot));
  }
  if (hotspots.empty()) return std::nullopt;
  return hotspots;
}

std::optional<std::vector<WDRHotspot>> WDRHotspotDao::selectHotspotsByTravelLineId(std::int32_t lineId,
                                                                                   std::int32_t day) {
  std::vector<WDRHotspot> hotspots;
  for (const auto& link : WDRHotspotLineDao().selectHotspotLinesByLineId(lineId, day)) {
    if (auto hotspot = getHotspotById(link.hotspotId)) hotspots.push_back(std::move(*hotspot));
  }
  if (hotspots.empty()) return std::nullopt;
  return hotspots;
}

bool WDRHotspotDao::insertHotspot(const WDRHotspot& hotspot) {
  const bool ok = executeSQL(hotspotInsertSQL(), columnParams(hotspot));
  HotspotSearchIndex::catchUp(*this);
  return ok;
}

bool WDRHotspotDao::updateHotspot(const WDRHotspot& hotspot) {
  platform::log().debug(" id  :{} , playTime:{} , playNote: {}", hotspot.hotspotId,
                        hotspot.playTime.value_or("(null)"), hotspot.playNote.value_or("(null)"));
  SqlParams params = columnParams(hotspot);
  // ID moves from the front to the WHERE clause at the end.
  std::rotate(params.begin(), params.begin() + 1, params.end());
  const bool ok = executeSQL(hotspotUpdateSQL(), params);
  HotspotSearchIndex::catchUp(*this);
  return ok;
}

bool WDRHotspotDao::addHotspotList(const std::vector<WDRHotspot>& hotspots) {
  return writeEach(hotspots, listRowSQL());
}

bool WDRHotspotDao::addLineHotspots(const std::vector<WDRHotspot>& hotspots) {
  return writeEach(hotspots, lineHotspotSQL());
}

bool WDRHotspotDao::writeEach(const std::vector<WDRHotspot>& hotspots, const std::string& sql) {
  // Row by row inside one transaction, so a large write never holds all of
  // its statements in memory at once.
  const bool ok = transaction([&](WDRBatchRunner& runner) {
    for (const auto& hotspot : hotspots) {
      if (!runner.execute(sql, columnParams(hotspot))) return false;
    }
    return true;
  });
  HotspotSearchIndex::catchUp(*this);
  return ok;
}

bool WDRHotspotDao::clearData() {
  const bool ok = executeSQL("DELETE FROM SM_T_HOTSPOT");
  HotspotSearchIndex::catchUp(*this);
  return ok;
}

}  // namespace wandora
