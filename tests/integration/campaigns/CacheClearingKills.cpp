// Kills while the local data is cleared (the settings' clearing): a store with
// a downloaded city of 20,000 hotspots, channels, notes, pictures, statistics,
// favourites of every kind and store values. Whole means every table is
// exactly as before or exactly as after a clean clearing (microblog accounts
// and the current city kept, favourites the server lacks kept); the next
// clearing must reach the clean result.
#include <sstream>

#include "KillHarness.h"
#include "core/WDRSysConfig.h"
#include "server/WDRAppCache.h"

namespace wandora::kills {
namespace {

// The city the child makes current before clearing; the seeded hotspots, channels, notes and
// travel rows all belong to it, and the child and the clean check both require it to still be
// current and stored under STORE_CITY_ID_KEY afterwards.
constexpr int kCity = 261;
constexpr int kHotspots = 20000;
// Passed unchanged to clearLocalData as the store keys to keep; together with the current city key
// the clean run must leave six of the nine seeded store values.
const std::vector<std::string> kKeptKeys = {"SINA_WEIBO_KEY", "QQ_WEIBO_KEY", "WY_WEIBO_KEY", "QQ_WEIBO_ID",
                                            "WY_WEIBO_ID"};
// The city rows without the time the city was last chosen.
const std::vector<std::string> kTables = {"SELECT ID,NAME,IS_DOWNLOAD FROM SM_T_CITY ORDER BY ID",
                                          "SM_T_APP_STORE",
                                          "SM_T_HOTSPOT",
                                          "SM_T_NOTE",
                                          "SM_T_NOTE_TYPE",
                                          "MB_T_PERSONAL_NOTE",
                                          "SM_T_UPDATE_CONNECT",
                                          "SM_T_IMG",
                                          "COL_T_LOGIN",
                                          "COL_T_CONTENT",
                                          "SM_T_HOTSPOT_TYPE",
                                          "SY_NEWS",
                                          "SM_T_ACTIVITY",
                                          "SM_T_ACTIVITYHOTSPOT",
                                          "SM_T_TRAVELLINE",
                                          "SM_T_HOTSPOTLINE",
                                          "SM_T_TRAVELSPOT",
                                          "SM_T_TRAVELSPOTSPOT",
                                          "SM_T_CHANNEL",
                                          "SM_T_CITYCELL",
                                          "SM_T_HOUSE"};

// Builds one transaction as a single SQL string for Database::exec, so the seed lands whole or not
// at all: three cities, 20,000 hotspots, 500 each of channels, notes and pictures, one row in each
// smaller table, seven favourites and nine store values.
std::string seedSql() {
  std::ostringstream sql;
  sql << "BEGIN;";
  // Cities 261 and 262 are marked downloaded, 263 is not, so the dumped IS_DOWNLOAD column shows
  // how clearing treats both kinds.
  for (int city : {kCity, 262, 263}) {
    sql << "INSERT INTO SM_T_CITY(ID,NAME,IS_DOWNLOAD,IS_PUB,VALID,LATITUDE,LONGITUDE) VALUES(" << city
        << ",'City " << city << "'," << (city == 263 ? 0 : 1) << ",1,1,'30.25','120.16');";
  }
  // The tag repeats every 50 hotspots, for example hotspot 137 gets 'lake tea 37', so a start
  // after seeding has many rows to queue for search.
  for (int i = 1; i <= kHotspots; ++i) {
    sql << "INSERT INTO SM_T_HOTSPOT(ID,NAME,TAG,CITY_ID,LATITUDE,LONGITUDE,HOTSPOT_TYPE_ID,IS_DOWNLOAD) "
           "VALUES("
        << i << ",'Hotspot " << i << "','lake tea " << i % 50 << "','" << kCity << "','30.2','120.1',1,1);";
  }
  // Channel, note and picture i share the id i, and the channel's and picture's OBJ_ID is also i.
  for (int i = 1; i <= 500; ++i) {
    sql << "INSERT INTO SM_T_CHANNEL(channel_id,name,type,city_id,obj_id,is_valid,is_pub) VALUES(" << i
        << ",'Channel " << i << "',5," << kCity << "," << i << ",1,1);";
    sql << "INSERT INTO SM_T_NOTE(ID,CITY_ID,TITLE,CONTENT) VALUES(" << i << "," << kCity << ",'Note " << i
        << "','Text of note " << i << "');";
    sql << "INSERT INTO SM_T_IMG(ID,BIG_IMG,NAME,OBJ_ID) VALUES(" << i << ",'big" << i << ".jpg','p" << i
        << "'," << i << ");";
  }
  sql << "INSERT INTO SM_T_NOTE_TYPE(ID,CITY_ID,NAME) VALUES(1," << kCity << ",'Food');"
      << "INSERT INTO SM_T_HOTSPOT_TYPE(ID,NAME) VALUES(1,'Sights');"
      << "INSERT INTO MB_T_PERSONAL_NOTE(ID,TITLE) VALUES(1,'My trip');"
      << "INSERT INTO SM_T_UPDATE_CONNECT(OBJ_ID,CONNECT_URL,UPDATE_DATE) VALUES(" << kCity
      << ",'http://x/hotspot','2026-12-01');"
      << "INSERT INTO COL_T_LOGIN(ID,IS_SYNC,TOKEN_ID) VALUES(1,1,'token-1');"
      << "INSERT INTO COL_T_CONTENT(ID,LOGIN_ID,OBJ_ID,IS_SYNC) VALUES(1,'token-1',5,0);"
      << "INSERT INTO SY_NEWS(TITLE,CONTENT,TIME,ISREAD) VALUES('News','Text','2026-12-01 10:00',0);"
      << "INSERT INTO SM_T_ACTIVITY(ID,CITY_ID,NAME) VALUES(1," << kCity << ",'Walk');"
      << "INSERT INTO SM_T_ACTIVITYHOTSPOT(ID,NAME) VALUES(1,'Gate');"
      << "INSERT INTO SM_T_TRAVELLINE(travel_line_id,city_id,line_name) VALUES(1," << kCity << ",'Line');"
      << "INSERT INTO SM_T_HOTSPOTLINE(hotspot_id,line_id,day) VALUES(1,1,1);"
      << "INSERT INTO SM_T_TRAVELSPOT(travel_spot_id,city_id,travel_spot_name) VALUES(1," << kCity
      << ",'Spot');"
      << "INSERT INTO SM_T_TRAVELSPOTSPOT(hotspot_id,hotspot_spot_id,spot_id) VALUES(1,1,1);"
      << "INSERT INTO SM_T_CITYCELL(city_id,city_name,is_download) VALUES(" << kCity << ",'City',1);";
  // Favourites: without a member, unsent, and held by the server.
  sql << "INSERT INTO SM_T_HOUSE(fav_id,member_id,channel_id,is_sync,is_valid,obj_type) VALUES"
      << "(0,0,1,0,1,110),(0,0,2,0,1,110),(0,77,3,0,1,110),(0,77,4,0,1,110),"
      << "(501,77,5,1,1,110),(502,77,6,1,1,110),(503,77,7,1,0,110);";
  // Nine store values: the five microblog keys of kKeptKeys plus the current city, member, news
  // time and share text.
  sql << "INSERT INTO SM_T_APP_STORE(STORE_KEY,STORE_VALUE) VALUES"
      << "('SINA_WEIBO_KEY','sina-user'),('QQ_WEIBO_KEY','qq-user'),('QQ_WEIBO_ID','qq-id'),"
      << "('WY_WEIBO_KEY','wy-user'),('WY_WEIBO_ID','wy-id'),('STORE_CITY_ID_KEY','" << kCity << "'),"
      << "('STORE_MEMBER_ID_KEY','77'),('NEWS_LASTTIME_KEY','2026-12-01'),('WY_SHARE_TEXT','shared');";
  sql << "COMMIT;";
  return sql.str();
}

}  // namespace

// Returns 2 if the store cannot be opened or the city cannot be selected, 0 when clearing reports
// success and city 261 is still current, and 1 otherwise.
int cacheClearingChild(const fs::path& home, const std::string&, int readyFd) {
  // Offline, so selecting the city again reads it from the store.
  useDataArea(home, true);
  if (!WDRSysConfig::initDataBase()) return 2;
  if (!WDRAppCache::changeCurrentCity(kCity)) return 2;
  // Ready is signalled only after the store is open and the city is chosen, so the parent's kill
  // can land only in clearLocalData and what follows it.
  signalReady(readyFd);
  const bool cleared = WDRAppCache::clearLocalData(kKeptKeys);
  auto city = WDRAppCache::getCurrentCity();
  return cleared && city && city->cityId == kCity ? 0 : 1;
}

// The prepared store is seeded once and never run on again; the clean copy gives the after
// snapshot and the duration, and then the kill loop checks each cut against the before and after
// snapshots.
Tally cacheClearingCampaign(const fs::path& work, int kills, std::mt19937_64& random) {
  Tally tally;
  const fs::path prepared = work / "clearing-prepared";
  // The first run only creates the store for the seed; its status is not checked, and any failure
  // shows up in the seed or in the second run.
  runChild("init-store", prepared, "", std::nullopt);
  const bool seeded = Database(databaseFile(prepared)).exec(seedSql());
  // A start indexes the new hotspots for search, as after an import.
  const auto indexed = runChild("init-store", prepared, "", std::nullopt);
  if (!seeded || indexed.status != 0) {
    tally.lost = 1;
    tally.problems.push_back("clearing: could not seed the store");
    return tally;
  }
  // Snapshot of every compared table before any clearing, and one of the two states a killed run
  // may leave.
  const std::string before = Database(databaseFile(prepared)).rows(kTables);

  const fs::path clean = work / "clearing-clean";
  // Copying keeps the prepared area untouched, so each kill can start from the same seeded store.
  copyHome(prepared, clean);
  ChildRun cleanRun;
  const auto duration = timedRun("clearing", clean, "", cleanRun);
  const std::string after = Database(databaseFile(clean)).rows(kTables);
  Database cleanDb(databaseFile(clean));
  // Of the seven favourites, the four with fav_id 0 (two without a member, two of member 77
  // unsent) are expected to stay and the three with server ids 501 to 503 to go: 4 rows. Of the
  // nine store values, 6 must remain, the current city among them, and no hotspot may be left.
  const bool kept =
      cleanDb.text("SELECT count(*) FROM SM_T_APP_STORE") == "6" &&
      cleanDb.text("SELECT STORE_VALUE FROM SM_T_APP_STORE WHERE STORE_KEY='STORE_CITY_ID_KEY'") ==
          std::to_string(kCity) &&
      cleanDb.text("SELECT count(*) FROM SM_T_HOUSE") == "4" &&
      cleanDb.text("SELECT count(*) FROM SM_T_HOTSPOT") == "0";
  if (cleanRun.status != 0 || !kept) {
    tally.lost = 1;
    tally.problems.push_back("clearing: the clean clearing failed or kept the wrong rows");
    return tally;
  }

  KillLoop loop;
  loop.operation = "clearing";
  loop.preparedHome = prepared;
  loop.duration = duration;
  // A cut store must match one snapshot exactly; a mix, such as hotspots gone but notes still
  // present, is reported as half cleared.
  loop.afterKill = [&](const fs::path& home, const ChildRun&) {
    std::vector<std::string> problems;
    const auto rows = Database(databaseFile(home)).rows(kTables);
    if (rows != before && rows != after) problems.push_back("local data half cleared");
    return problems;
  };
  // After the cut, the harness runs the child again on the same area, which must then match the
  // clean result and leave as many search queue rows as the clean run, so no work remains for
  // hotspots that are gone.
  loop.afterNextRun = [&](const fs::path& home) {
    std::vector<std::string> problems;
    Database db(databaseFile(home));
    if (db.rows(kTables) != after) problems.push_back("the next clearing did not reach the clean result");
    // Nothing is left for search to index from the deleted hotspots.
    if (db.text("SELECT count(*) FROM SM_T_HOTSPOT_SEARCH_QUEUE") !=
        cleanDb.text("SELECT count(*) FROM SM_T_HOTSPOT_SEARCH_QUEUE"))
      problems.push_back("the search index was left behind the store");
    return problems;
  };
  return runKillLoop(work, kills, random, loop);
}

}  // namespace wandora::kills
