/*
 * Stores content-view records in COL_T_CONTENT and reads back those with IS_SYNC 0, either as
 * records or as one JSON array. Insert and update share columnsAfterId, which binds the seven
 * columns after ID in table order. Update appends the ID for its WHERE clause, and deleteRecord
 * removes a row by that same ID.
 */
#include "store/dao/WDRColContentDao.h"

#include <nlohmann/json.hpp>

namespace wandora {

namespace {

constexpr const char* kInsert =
    "INSERT INTO COL_T_CONTENT(LOGIN_ID,OBJ_ID,TYPE,COUNT,AUDIO_TIME,CREATE_DATE,IS_SYNC) "
    "VALUES(?,?,?,?,?,?,?)";

// The order here must match the column lists of both kInsert and the UPDATE, LOGIN_ID through
// IS_SYNC. Absent texts go through paramsPutStringOrNull.
SqlParams columnsAfterId(const WDRColContent& r) {
  SqlParams p;
  WDRBaseDao::paramsPutStringOrNull(p, r.loginId);
  p.emplace_back(WDRDaoIntNumber(r.objId));
  p.emplace_back(WDRDaoIntNumber(r.type));
  p.emplace_back(WDRDaoIntNumber(r.count));
  WDRBaseDao::paramsPutStringOrNull(p, r.audioTime);
  WDRBaseDao::paramsPutStringOrNull(p, r.createDateStr);
  p.emplace_back(WDRDaoIntNumber(r.isSync));
  return p;
}

// A text as the body of a JSON string; an absent text is written "(null)".
std::string jsonText(const std::optional<std::string>& text) {
  // dump gives the quoted, escaped literal. The replace handler turns invalid UTF-8 bytes into
  // U+FFFD instead of throwing, so one bad stored text cannot abort the whole array.
  std::string quoted =
      nlohmann::json(text.value_or("(null)")).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  return quoted;
}

}  // namespace

bool WDRColContentDao::insert(const WDRColContent& r) {
  platform::log().debug("colcontent insert sql:{}, params:{},{},{},{},{},{},{},", kInsert,
                        r.loginId.value_or("(null)"), r.objId, r.type, r.count,
                        r.audioTime.value_or("(null)"), r.createDateStr.value_or("(null)"), r.isSync);
  // ID is not bound, so SQLite assigns it as the INTEGER PRIMARY KEY.
  return executeSQL(kInsert, columnsAfterId(r));
}

bool WDRColContentDao::update(const WDRColContent& r) {
  SqlParams p = columnsAfterId(r);
  // The ID goes last, matching WHERE ID=? after the seven SET placeholders.
  p.emplace_back(WDRDaoIntNumber(r.contentId));
  return executeSQL(
      "UPDATE COL_T_CONTENT SET LOGIN_ID=?,OBJ_ID=?,TYPE=?,COUNT=?,AUDIO_TIME=?,CREATE_DATE=?,IS_SYNC=? "
      "WHERE ID=?",
      p);
}

std::vector<WDRColContent> WDRColContentDao::getNoSyncColContents() {
  std::vector<WDRColContent> records;
  WDRStatement s = query(
      "SELECT ID,LOGIN_ID,OBJ_ID,TYPE,COUNT,AUDIO_TIME,CREATE_DATE,IS_SYNC FROM COL_T_CONTENT WHERE "
      "IS_SYNC=0");
  while (s.step()) {
    WDRColContent r;
    // Column indexes follow the SELECT list, with ID at 0.
    r.contentId = s.intColumn(0);
    r.loginId = s.textColumn(1);
    r.objId = s.intColumn(2);
    r.type = s.intColumn(3);
    r.count = s.intColumn(4);
    r.audioTime = s.textColumn(5);
    r.createDateStr = s.textColumn(6);
    r.isSync = s.intColumn(7);
    records.push_back(std::move(r));
  }
  return records;
}

std::string WDRColContentDao::getNoSyncColContentsJsonString() {
  std::string json = "[";
  WDRStatement s =
      query("SELECT ID,LOGIN_ID,OBJ_ID,TYPE,COUNT,AUDIO_TIME FROM COL_T_CONTENT WHERE IS_SYNC=0");
  while (s.step()) {
    // The two texts are JSON-escaped so that any stored text still gives a
    // valid array; ordinary tokens and times come out unchanged.
    json += "{\"id\":" + std::to_string(s.intColumn(0)) + ",\"tokenId\":" + jsonText(s.textColumn(1)) +
            ",\"objId\":" + std::to_string(s.intColumn(2)) + ",\"type\":" + std::to_string(s.intColumn(3)) +
            ",\"count\":" + std::to_string(s.intColumn(4)) + ",\"audio_time\":" + jsonText(s.textColumn(5)) +
            ",\"mobileType\":2},";
  }
  // Every object ends with a comma, and the last one is dropped here. With no rows the string is
  // only "[", so nothing is removed and the result is "[]".
  if (json.size() > 1) json.pop_back();
  json += "]";
  return json;
}

bool WDRColContentDao::deleteRecord(const WDRColContent& record) {
  return executeSQL("DELETE FROM COL_T_CONTENT WHERE ID=?", {WDRDaoIntNumber(record.contentId)});
}

}  // namespace wandora
