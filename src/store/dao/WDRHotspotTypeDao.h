#pragma once

#include <vector>

#include "store/dao/WDRBaseDao.h"
#include "store/records/WDRHotspotType.h"

namespace wandora {

// Hotspot types (SM_T_HOTSPOT_TYPE; no primary key, replaced by ID).
class WDRHotspotTypeDao : public WDRBaseDao {
 public:
  static constexpr const char* kCreateSQL =
      "CREATE TABLE IF NOT EXISTS SM_T_HOTSPOT_TYPE(ID INTEGER,NAME TEXT,PARENT_ID INTEGER,ORDER_ID "
      "INTEGER,TAGS TEXT)";

  bool createTable();
  // Replaces the rows of all types in one transaction.
  bool addHotspotTypes(const std::vector<WDRHotspotType>& types);
  bool clearData();
};

}  // namespace wandora
