#include "store/dao/WDRNoteDao.h"

#include <algorithm>

namespace wandora {

namespace {

constexpr const char* kSelect =
    "SELECT "
    "ID,NOTE_TYPE_ID,CITY_ID,TITLE,CONTENT,CITY_NAME,IS_MOREIMG,HOTSPOT_ID,HOTSPOT_NAME,IS_DOWNLOAD,UPDATE_"
    "DATE,IMG_COUNT,NOTICE,LINK_TO_CITY,SMAIMG,INTRO,RECOME,ORDER_ID ";
constexpr const char* kInsert =
    "INSERT INTO "
    "SM_T_NOTE(ID,NOTE_TYPE_ID,CITY_ID,TITLE,CONTENT,CITY_NAME,IS_MOREIMG,HOTSPOT_ID,HOTSPOT_NAME,IS_"
    "DOWNLOAD,UPDATE_"
    "DATE,IMG_COUNT,NOTICE,LINK_TO_CITY,SMAIMG,INTRO,RECOME,ORDER_ID) "
    "VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)";

WDRNote readNote(const WDRStatement& s) {
  WDRNote n;
  n.noteId = s.intColumn(0);
  n.noteTypeId = s.intColumn(1);
  n.cityId = s.intColumn(2);
  n.title = s.textColumn(3);
  n.content = s.textColumn(4);
  n.cityName = s.textColumn(5);
  n.isMoreImg = s.intColumn(6);
  n.hotspotId = s.intColumn(7);
  n.hotspotName = s.textColumn(8);
  n.isDownload = s.intColumn(9);
  n.updateDate = s.textColumn(10);
  n.imgCount = s.intColumn(11);
  n.notice = s.textColumn(12);
  n.linkToCity = s.intColumn(13);
  n.smaImg = s.textColumn(14);
  n.intro = s.textColumn(15);
  n.recome = s.intColumn(16);
  n.order = s.intColumn(17);
  return n;
}

}  // namespace

SqlParams WDRNoteDao::columnParams(const WDRNote& n) {
  SqlParams p{WDRDaoIntNumber(n.noteId), WDRDaoIntNumber(n.noteTypeId), WDRDaoIntNumber(n.cityId)};
  paramsPutStringOrNull(p, n.title);
  paramsPutStringOrNull(p, n.content);
  paramsPutStringOrNull(p, n.cityName);
  p.emplace_back(WDRDaoIntNumber(n.isMoreImg));
  p.emplace_back(WDRDaoIntNumber(n.hotspotId));
  paramsPutStringOrNull(p, n.hotspotName);
  p.emplace_back(WDRDaoIntNumber(n.isDownload));
  paramsPutStringOrNull(p, n.updateDate);
  p.emplace_back(WDRDaoIntNumber(n.imgCount));
  paramsPutStringOrNull(p, n.notice);
  p.emplace_back(WDRDaoIntNumber(n.linkToCity));
  paramsPutStringOrNull(p, n.smaImg);
  paramsPutStringOrNull(p, n.intro);
  p.emplace_back(WDRDaoIntNumber(n.recome));
  p.emplace_back(WDRDaoIntNumber(n.order));
  return p;
}

bool WDRNoteDao::createTable() {
  return executeSQL(kCreateSQL);
}

std::vector<WDRNote> WDRNoteDao::getList(const std::optional<WDRNote>& prototype) {
  std::string sql = std::string(kSelect) + "FROM SM_T_NOTE WHERE 1=1";
  SqlParams params;
  if (prototype && prototype->cityId != 0) {
    sql += "  AND CITY_ID=?";
    params.emplace_back(WDRDaoIntNumber(prototype->cityId));
  }
  if (prototype && prototype->noteTypeId != 0) {
    sql += "  AND NOTE_TYPE_ID=?";
    params.emplace_back(WDRDaoIntNumber(prototype->noteTypeId));
  }
  sql += " ORDER BY ORDER_ID ASC";
  std::vector<WDRNote> notes;
  WDRStatement s = query(sql, params);
  while (s.step())
    notes.push_back(readNote(s));
  return notes;
}

std::optional<WDRNote> WDRNoteDao::getNote(std::int32_t noteId) {
  const std::string sql = std::string(kSelect) + "FROM SM_T_NOTE WHERE ID=?";
  WDRStatement s = query(sql, {WDRDaoIntNumber(noteId)});
  if (!s.step()) return std::nullopt;
  WDRNote note = readNote(s);
  if (s.step()) {
    platform::log().error("error:Too many results returned for statement:{}", sql);
    return std::nullopt;
  }
  return note;
}

bool WDRNoteDao::isExistNote(std::int32_t noteId) {
  WDRStatement s = query("SELECT COUNT(1) FROM SM_T_NOTE WHERE ID=?", {WDRDaoIntNumber(noteId)});
  return s.step() && s.int64Column(0) > 0;
}

bool WDRNoteDao::insert(const WDRNote& note) {
  SqlParams p = columnParams(note);
  for (const auto& value : p)
    platform::log().debug("{}", describeParam(value));
  return executeSQL(kInsert, p);
}

bool WDRNoteDao::update(const WDRNote& note) {
  SqlParams p = columnParams(note);
  std::rotate(p.begin(), p.begin() + 1, p.end());
  return executeSQL(
      "UPDATE SM_T_NOTE SET "
      "NOTE_TYPE_ID=?,CITY_ID=?,TITLE=?,CONTENT=?,CITY_NAME=?,IS_MOREIMG=?,HOTSPOT_ID=?,HOTSPOT_NAME=?,IS_"
      "DOWNLOAD=?,"
      "UPDATE_DATE=?,IMG_COUNT=?,NOTICE=?,LINK_TO_CITY=?,SMAIMG=?,INTRO=?,RECOME=?,ORDER_ID=? WHERE ID=?",
      p);
}

bool WDRNoteDao::deleteNote(std::int32_t noteId) {
  return executeSQL("DELETE FROM SM_T_NOTE WHERE ID=?", {WDRDaoIntNumber(noteId)});
}

bool WDRNoteDao::addNotes(const std::vector<WDRNote>& notes) {
  std::vector<WDRBatchSQL> batch;
  batch.reserve(notes.size() * 2);
  for (const auto& note : notes) {
    batch.emplace_back("DELETE FROM SM_T_NOTE WHERE ID=?", SqlParams{WDRDaoIntNumber(note.noteId)});
    batch.emplace_back(kInsert, columnParams(note));
  }
  return batchSQl(batch);
}

bool WDRNoteDao::clearData() {
  return executeSQL("DELETE FROM SM_T_NOTE");
}

}  // namespace wandora
