/*
 * Reads and writes SM_T_UPDATE_CONNECT rows with hand-written SQL, binding each record's values in
 * placeholder order, with absent texts going through paramsPutStringOrNull.
 * saveOrUpdateUpdateConnect chooses between update and insert by whether the record already has an
 * ID.
 */
#include "store/dao/WDRUpdateConnectDao.h"

namespace wandora {

std::optional<WDRUpdateConnect> WDRUpdateConnectDao::getObject(const WDRUpdateConnect& prototype) {
  SqlParams p{WDRDaoIntNumber(prototype.objId)};
  paramsPutStringOrNull(p, prototype.connectUrl);
  WDRStatement s = query(
      "SELECT ID,OBJ_ID,CONNECT_URL,UPDATE_DATE FROM SM_T_UPDATE_CONNECT WHERE OBJ_ID=? AND CONNECT_URL=?",
      p);
  // No row and a failed step both give none.
  if (!s.step()) return std::nullopt;
  WDRUpdateConnect record;
  // Columns are read by their position in the SELECT list.
  record.connectId = s.intColumn(0);
  record.objId = s.intColumn(1);
  record.connectUrl = s.textColumn(2);
  record.updateDate = s.textColumn(3);
  return record;
}

bool WDRUpdateConnectDao::insertObject(const WDRUpdateConnect& record) {
  SqlParams p{WDRDaoIntNumber(record.objId)};
  paramsPutStringOrNull(p, record.connectUrl);
  paramsPutStringOrNull(p, record.updateDate);
  return executeSQL("INSERT INTO SM_T_UPDATE_CONNECT(OBJ_ID,CONNECT_URL,UPDATE_DATE) VALUES(?,?,?);", p);
}

bool WDRUpdateConnectDao::updateObject(const WDRUpdateConnect& record) {
  if (!record.updateDate) return false;
  // Placeholder order: the new date first, then the ID and object, with the address appended below
  // for the last WHERE term.
  SqlParams p{*record.updateDate, WDRDaoIntNumber(record.connectId), WDRDaoIntNumber(record.objId)};
  paramsPutStringOrNull(p, record.connectUrl);
  return executeSQL("UPDATE SM_T_UPDATE_CONNECT SET UPDATE_DATE=? WHERE ID=? AND OBJ_ID=? AND CONNECT_URL=? ",
                    p);
}

bool WDRUpdateConnectDao::saveOrUpdateUpdateConnect(WDRUpdateConnect* record) {
  if (!record) return false;
  // Object, address and date fill the first three placeholders of both statements; the update
  // appends the ID for its WHERE clause.
  SqlParams p{WDRDaoIntNumber(record->objId)};
  paramsPutStringOrNull(p, record->connectUrl);
  paramsPutStringOrNull(p, record->updateDate);
  // An ID of 0 means the record has no row yet and is inserted.
  if (record->connectId != 0) {
    p.emplace_back(WDRDaoIntNumber(record->connectId));
    return executeSQL("UPDATE SM_T_UPDATE_CONNECT SET OBJ_ID=?,CONNECT_URL=?,UPDATE_DATE=? WHERE ID=?", p);
  }
  std::int64_t rowId = 0;
  if (!executeSQL("INSERT INTO SM_T_UPDATE_CONNECT(OBJ_ID,CONNECT_URL,UPDATE_DATE) VALUES(?,?,?);", p,
                  &rowId)) {
    return false;
  }
  record->connectId = json::narrow(rowId);
  return true;
}

}  // namespace wandora
