/*
 * Stores launch records in COL_T_LOGIN and reads back those with IS_SYNC 0. columnsAfterId binds
 * the ten columns after ID and is shared by insert and update. Both statements must therefore list
 * their columns in that same order. Update adds the ID last for its WHERE clause, and deleteRecord
 * removes a row by that ID.
 */
#include "store/dao/WDRColLoginDao.h"

namespace wandora {

namespace {

// IP .. APPMARKET, the columns after ID.
SqlParams columnsAfterId(const WDRColLogin& r) {
  SqlParams p;
  WDRBaseDao::paramsPutStringOrNull(p, r.ip);
  WDRBaseDao::paramsPutStringOrNull(p, r.longitude);
  WDRBaseDao::paramsPutStringOrNull(p, r.latitude);
  WDRBaseDao::paramsPutStringOrNull(p, r.imsi);
  // MEMBER_ID and IS_SYNC and APPMARKET are bound as integers, and the other seven as texts.
  p.emplace_back(WDRDaoIntNumber(r.memberId));
  WDRBaseDao::paramsPutStringOrNull(p, r.createDateStr);
  WDRBaseDao::paramsPutStringOrNull(p, r.version);
  p.emplace_back(WDRDaoIntNumber(r.isSync));
  WDRBaseDao::paramsPutStringOrNull(p, r.tokenId);
  p.emplace_back(WDRDaoIntNumber(r.market));
  return p;
}

}  // namespace

// ID is not bound, so SQLite assigns it as the INTEGER PRIMARY KEY.
bool WDRColLoginDao::insert(const WDRColLogin& record) {
  return executeSQL(
      "INSERT INTO "
      "COL_T_LOGIN(IP,LONGITUDE,LATITUDE,IMSI,MEMBER_ID,CREATE_DATE,VERSION,IS_SYNC,TOKEN_ID,APPMARKET) "
      "VALUES(?,?,?,?,?,?,?,?,?,?)",
      columnsAfterId(record));
}

bool WDRColLoginDao::update(const WDRColLogin& record) {
  SqlParams p = columnsAfterId(record);
  // loginId follows the ten SET values to fill WHERE ID=?.
  p.emplace_back(WDRDaoIntNumber(record.loginId));
  return executeSQL(
      "UPDATE COL_T_LOGIN SET "
      "IP=?,LONGITUDE=?,LATITUDE=?,IMSI=?,MEMBER_ID=?,CREATE_DATE=?,VERSION=?,IS_SYNC=?,TOKEN_"
      "ID=?, APPMARKET=? WHERE ID=?",
      p);
}

std::vector<WDRColLogin> WDRColLoginDao::getNoSyncColLogins() {
  std::vector<WDRColLogin> records;
  WDRStatement s = query(
      "SELECT ID,IP,LONGITUDE,LATITUDE,IMSI,MEMBER_ID,CREATE_DATE,VERSION,IS_SYNC,TOKEN_ID,APPMARKET FROM "
      "COL_T_LOGIN "
      "WHERE IS_SYNC=0");
  while (s.step()) {
    WDRColLogin r;
    // Indexes follow the SELECT list: 0 is ID and 1 to 10 are the columns in columnsAfterId order.
    r.loginId = s.intColumn(0);
    r.ip = s.textColumn(1);
    r.longitude = s.textColumn(2);
    r.latitude = s.textColumn(3);
    r.imsi = s.textColumn(4);
    r.memberId = s.intColumn(5);
    r.createDateStr = s.textColumn(6);
    r.version = s.textColumn(7);
    r.isSync = s.intColumn(8);
    r.tokenId = s.textColumn(9);
    r.market = s.intColumn(10);
    records.push_back(std::move(r));
  }
  return records;
}

bool WDRColLoginDao::deleteRecord(const WDRColLogin& record) {
  return executeSQL("DELETE FROM COL_T_LOGIN WHERE ID=?", {WDRDaoIntNumber(record.loginId)});
}

}  // namespace wandora
