/*
 * Declares the access object for COL_T_LOGIN: its create statement, the writes and reads of rows
 * awaiting upload, and clearing.
 */
#pragma once

#include <vector>

#include "store/dao/WDRBaseDao.h"
#include "store/records/WDRColLogin.h"

namespace wandora {

// Launch records waiting for upload (COL_T_LOGIN).
class WDRColLoginDao : public WDRBaseDao {
 public:
  // The ten columns after ID appear in the order columnsAfterId binds them.
  static constexpr const char* kCreateSQL =
      "CREATE TABLE IF NOT EXISTS COL_T_LOGIN(ID INTEGER PRIMARY KEY,IP TEXT,LONGITUDE TEXT,LATITUDE "
      "TEXT,IMSI "
      "TEXT,MEMBER_ID INTEGER,CREATE_DATE TEXT,VERSION TEXT,IS_SYNC INTEGER,TOKEN_ID TEXT,APPMARKET INTEGER)";

  bool createTable() { return executeSQL(kCreateSQL); }
  bool insert(const WDRColLogin& record);
  bool update(const WDRColLogin& record);
  std::vector<WDRColLogin> getNoSyncColLogins();
  bool deleteRecord(const WDRColLogin& record);
  // Removes every row, synced or not.
  bool clearData() { return executeSQL("DELETE FROM COL_T_LOGIN"); }
};

}  // namespace wandora
