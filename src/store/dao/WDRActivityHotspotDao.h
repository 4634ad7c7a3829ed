#pragma once

#include "store/dao/WDRBaseDao.h"

namespace wandora {

// Check-in spots of activities (SM_T_ACTIVITYHOTSPOT): created and emptied
// with the other tables; the spots themselves come from the server.
class WDRActivityHotspotDao : public WDRBaseDao {
 public:
  static constexpr const char* kCreateSQL =
      "CREATE TABLE IF NOT EXISTS SM_T_ACTIVITYHOTSPOT(ID INTEGER PRIMARY KEY,NAME TEXT,INTRO TEXT,LATITUDE "
      "TEXT,LONGITUDE TEXT,SMA_IMG TEXT,IS_SIGNED INTEGER);";

  bool createTable() { return executeSQL(kCreateSQL); }
  bool clearData() { return executeSQL("DELETE FROM SM_T_ACTIVITYHOTSPOT"); }
};

}  // namespace wandora
