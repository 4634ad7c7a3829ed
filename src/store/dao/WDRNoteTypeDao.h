#pragma once

#include <optional>
#include <vector>

#include "store/dao/WDRBaseDao.h"
#include "store/records/WDRNoteType.h"

namespace wandora {

// Note types of the cities (SM_T_NOTE_TYPE; a type is identified by ID and CITY_ID).
class WDRNoteTypeDao : public WDRBaseDao {
 public:
  static constexpr const char* kCreateSQL =
      "CREATE TABLE IF NOT EXISTS SM_T_NOTE_TYPE(ID INTEGER,CITY_ID INTEGER,NAME TEXT,IMG TEXT,DISPLAY_TYPE "
      "INTEGER,ORDER_ID INTEGER,HOTSPOT_TYPE INTEGER,TAGS TEXT)";

  bool createTable();
  // Types filtered by the prototype's non-zero city and id, by display order.
  std::vector<WDRNoteType> getList(const std::optional<WDRNoteType>& prototype);
  // Replaces the rows of all types (by id and city) in one transaction.
  bool addNoteTypes(const std::vector<WDRNoteType>& types);
  bool clearData();
};

}  // namespace wandora
