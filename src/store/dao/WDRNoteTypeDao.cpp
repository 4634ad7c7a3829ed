#include "store/dao/WDRNoteTypeDao.h"

namespace wandora {

bool WDRNoteTypeDao::createTable() {
  return executeSQL(kCreateSQL);
}

std::vector<WDRNoteType> WDRNoteTypeDao::getList(const std::optional<WDRNoteType>& prototype) {
  std::string sql = "SELECT ID,CITY_ID,NAME,IMG,DISPLAY_TYPE,HOTSPOT_TYPE,TAGS FROM SM_T_NOTE_TYPE WHERE 1=1";
  SqlParams params;
  if (prototype && prototype->cityId != 0) {
    sql += "  AND CITY_ID=?";
    params.emplace_back(WDRDaoIntNumber(prototype->cityId));
  }
  if (prototype && prototype->noteTypeId != 0) {
    sql += "  AND ID=?";
    params.emplace_back(WDRDaoIntNumber(prototype->noteTypeId));
  }
  sql += "  ORDER BY ORDER_ID";
  std::vector<WDRNoteType> types;
  WDRStatement s = query(sql, params);
  while (s.step()) {
    WDRNoteType t;
    t.noteTypeId = s.intColumn(0);
    t.cityId = s.intColumn(1);
    t.name = s.textColumn(2);
    t.img = s.textColumn(3);
    t.displayType = s.intColumn(4);
    t.hotspotType = s.intColumn(5);
    t.tags = s.textColumn(6);
    types.push_back(std::move(t));
  }
  return types;
}

bool WDRNoteTypeDao::addNoteTypes(const std::vector<WDRNoteType>& types) {
  std::vector<WDRBatchSQL> batch;
  for (const auto& t : types) {
    batch.emplace_back("DELETE FROM SM_T_NOTE_TYPE WHERE ID=? AND CITY_ID=?",
                       SqlParams{WDRDaoIntNumber(t.noteTypeId), WDRDaoIntNumber(t.cityId)});
    SqlParams p{WDRDaoIntNumber(t.noteTypeId), WDRDaoIntNumber(t.cityId)};
    paramsPutStringOrNull(p, t.name);
    paramsPutStringOrNull(p, t.img);
    p.emplace_back(WDRDaoIntNumber(t.displayType));
    p.emplace_back(WDRDaoIntNumber(t.orderId));
    p.emplace_back(WDRDaoIntNumber(t.hotspotType));
    paramsPutStringOrNull(p, t.tags);
    batch.emplace_back(
        "INSERT INTO SM_T_NOTE_TYPE(ID,CITY_ID,NAME,IMG,DISPLAY_TYPE,ORDER_ID,HOTSPOT_TYPE,TAGS) "
        "VALUES(?,?,?,?,?,?,?,?)",
        std::move(p));
  }
  return batchSQl(batch);
}

bool WDRNoteTypeDao::clearData() {
  return executeSQL("DELETE FROM SM_T_NOTE_TYPE");
}

}  // namespace wandora
