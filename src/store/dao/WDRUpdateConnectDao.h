#pragma once

#include <optional>

#include "store/dao/WDRBaseDao.h"
#include "store/records/WDRUpdateConnect.h"

namespace wandora {

// Update tracking rows (SM_T_UPDATE_CONNECT), one per (object, request address).
class WDRUpdateConnectDao : public WDRBaseDao {
 public:
  static constexpr const char* kCreateSQL =
      "CREATE TABLE IF NOT EXISTS SM_T_UPDATE_CONNECT(ID INTEGER PRIMARY KEY  AUTOINCREMENT,OBJ_ID "
      "INTEGER,CONNECT_URL "
      "TEXT,UPDATE_DATE TEXT);";

  bool createTable() { return executeSQL(kCreateSQL); }
  // The first row of the prototype's object and address, or none.
  std::optional<WDRUpdateConnect> getObject(const WDRUpdateConnect& prototype);
  bool insertObject(const WDRUpdateConnect& record);
  // Writes the date into the row with the record's ID, object and address;
  // false without a date.
  bool updateObject(const WDRUpdateConnect& record);
  // Nothing for none. A record with an ID rewrites its row (object, address,
  // date); one without is inserted and receives the new ID.
  bool saveOrUpdateUpdateConnect(WDRUpdateConnect* record);
  bool clearData() { return executeSQL("DELETE FROM SM_T_UPDATE_CONNECT"); }
};

}  // namespace wandora
