#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "store/dao/WDRBaseDao.h"
#include "store/records/WDRNote.h"

namespace wandora {

// Guide articles (SM_T_NOTE).
class WDRNoteDao : public WDRBaseDao {
 public:
  static constexpr const char* kCreateSQL =
      "CREATE TABLE IF NOT EXISTS SM_T_NOTE(ID INTEGER PRIMARY KEY,NOTE_TYPE_ID INTEGER,CITY_ID "
      "INTEGER,TITLE "
      "TEXT,CONTENT LONGTEXT,CITY_NAME TEXT,IS_MOREIMG INTEGER,HOTSPOT_ID INTEGER,HOTSPOT_NAME "
      "TEXT,IS_DOWNLOAD "
      "INTEGER,UPDATE_DATE TEXT,IMG_COUNT INTEGER,NOTICE TEXT,LINK_TO_CITY INTEGER,SMAIMG TEXT,INTRO "
      "TEXT,RECOME "
      "INTEGER,ORDER_ID INTEGER)";

  bool createTable();
  // Notes filtered by the prototype's non-zero city and note type, by display order.
  std::vector<WDRNote> getList(const std::optional<WDRNote>& prototype);
  // The note, or none (also when several rows match).
  std::optional<WDRNote> getNote(std::int32_t noteId);
  bool isExistNote(std::int32_t noteId);
  bool insert(const WDRNote& note);
  bool update(const WDRNote& note);
  bool deleteNote(std::int32_t noteId);
  // Replaces the rows of all notes in one transaction.
  bool addNotes(const std::vector<WDRNote>& notes);
  bool clearData();

  static SqlParams columnParams(const WDRNote& note);  // the 18 columns, ID first
};

}  // namespace wandora
