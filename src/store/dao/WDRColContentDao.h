#pragma once

#include <string>
#include <vector>

#include "store/dao/WDRBaseDao.h"
#include "store/records/WDRColContent.h"

namespace wandora {

// Content views waiting for upload (COL_T_CONTENT).
class WDRColContentDao : public WDRBaseDao {
 public:
  static constexpr const char* kCreateSQL =
      "CREATE TABLE IF NOT EXISTS COL_T_CONTENT(ID INTEGER PRIMARY KEY,LOGIN_ID TEXT,OBJ_ID INTEGER,TYPE "
      "INTEGER,COUNT "
      "INTEGER,AUDIO_TIME TEXT,CREATE_DATE TEXT,IS_SYNC INTEGER)";

  bool createTable() { return executeSQL(kCreateSQL); }
  bool insert(const WDRColContent& record);
  bool update(const WDRColContent& record);
  std::vector<WDRColContent> getNoSyncColContents();
  // The unsent views as a JSON array without blanks; "[]" when there are none.
  std::string getNoSyncColContentsJsonString();
  bool deleteRecord(const WDRColContent& record);
  bool clearData() { return executeSQL("DELETE FROM COL_T_CONTENT"); }
};

}  // namespace wandora
