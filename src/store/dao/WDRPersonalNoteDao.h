#pragma once

#include <optional>
#include <vector>

#include "store/dao/WDRBaseDao.h"
#include "store/records/WDRPersonalNote.h"

namespace wandora {

// The member's personal guides (MB_T_PERSONAL_NOTE), a copy of the server's.
class WDRPersonalNoteDao : public WDRBaseDao {
 public:
  static constexpr const char* kCreateSQL =
      "CREATE TABLE IF NOT EXISTS MB_T_PERSONAL_NOTE(ID INTEGER PRIMARY KEY,TITLE TEXT,CONTENT "
      "LONGTEXT,CITY_NAME "
      "TEXT)";

  bool createTable() { return executeSQL(kCreateSQL); }
  // Every stored guide in store order (the prototype filters nothing).
  std::vector<WDRPersonalNote> getList(const std::optional<WDRPersonalNote>& prototype = std::nullopt);
  // Replaces the whole table with the list in one transaction.
  bool syncNotes(const std::vector<WDRPersonalNote>& notes);
  bool clearData() { return executeSQL("DELETE FROM MB_T_PERSONAL_NOTE"); }
};

}  // namespace wandora
