#pragma once

#include <optional>
#include <string>
#include <vector>

#include "store/dao/WDRBaseDao.h"
#include "store/records/WDRAppStore.h"

namespace wandora {

// Persistent session values (SM_T_APP_STORE), one row per key by convention.
class WDRAppStoreDao : public WDRBaseDao {
 public:
  static constexpr const char* kCreateSQL =
      "CREATE TABLE IF NOT EXISTS SM_T_APP_STORE(ID INTEGER PRIMARY KEY,STORE_KEY TEXT,STORE_VALUE TEXT);";

  bool createTable() { return executeSQL(kCreateSQL); }
  // Every value; none when the table is empty.
  std::optional<std::vector<WDRAppStore>> getAllStores();
  // The first row with the key, or none.
  std::optional<WDRAppStore> getAppStoreByKey(const std::string& key);
  // Key and value must be present (false otherwise).
  bool insert(const WDRAppStore& store);
  bool update(const WDRAppStore& store);
  bool deleteByKey(const std::string& key);
  bool clearData() { return executeSQL("DELETE FROM SM_T_APP_STORE"); }
};

}  // namespace wandora
