#pragma once

#include <cstdint>
#include <vector>

#include "store/dao/WDRBaseDao.h"
#include "store/records/WDRNews.h"

namespace wandora {

// Received news (SY_NEWS); ISREAD 0 means unread.
class WDRNewsDao : public WDRBaseDao {
 public:
  static constexpr const char* kCreateSQL =
      "CREATE TABLE IF NOT EXISTS SY_NEWS(ID INTEGER PRIMARY KEY,TITLE TEXT,CONTENT TEXT,TIME TEXT,ISREAD "
      "INTEGER)";

  bool createTable() { return executeSQL(kCreateSQL); }
  bool insert(const WDRNews& news, std::int32_t isRead);
  // Gives every unread news the state.
  bool updateNewsState(std::int32_t state);
  std::vector<WDRNews> getNewsForUserWithState(std::int32_t state);
  bool clearData() { return executeSQL("DELETE FROM SY_NEWS"); }
};

}  // namespace wandora
