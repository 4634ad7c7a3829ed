#include "store/dao/WDRHotspotTypeDao.h"

namespace wandora {

bool WDRHotspotTypeDao::createTable() {
  return executeSQL(kCreateSQL);
}

bool WDRHotspotTypeDao::addHotspotTypes(const std::vector<WDRHotspotType>& types) {
  std::vector<WDRBatchSQL> batch;
  for (const auto& type : types) {
    batch.emplace_back("DELETE FROM SM_T_HOTSPOT_TYPE WHERE ID=?",
                       SqlParams{WDRDaoIntNumber(type.hotspotTypeId)});
    SqlParams p{WDRDaoIntNumber(type.hotspotTypeId)};
    paramsPutStringOrNull(p, type.name);
    p.emplace_back(WDRDaoIntNumber(type.parentId));
    p.emplace_back(WDRDaoIntNumber(type.orderId));
    paramsPutStringOrNull(p, type.tags);
    batch.emplace_back("INSERT INTO SM_T_HOTSPOT_TYPE(ID,NAME,PARENT_ID,ORDER_ID,TAGS) VALUES(?,?,?,?,?)",
                       std::move(p));
  }
  return batchSQl(batch);
}

bool WDRHotspotTypeDao::clearData() {
  return executeSQL("DELETE FROM SM_T_HOTSPOT_TYPE");
}

}  // namespace wandora
