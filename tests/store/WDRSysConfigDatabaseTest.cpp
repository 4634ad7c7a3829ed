/*
 * Tests WDRSysConfig's database lifecycle. initDataBase creates all 21 tables, and on an existing
 * file it recreates only the missing ones while keeping the rows already stored. deleteDBData
 * empties the content tables, keeps the cities but clears their download flag, keeps some
 * favourites, and keeps only the store keys it is given.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "StoreTestSupport.h"
#include "store/dao/WDRAppStoreDao.h"
#include "store/dao/WDRCityDao.h"
#include "store/dao/WDRHouseDao.h"

namespace wandora {
namespace {

// Every table the data area must contain after initDataBase.
const char* const kAllTables[] = {
    "SM_T_CITY",          "SM_T_APP_STORE",       "SM_T_HOTSPOT",        "SM_T_NOTE",
    "SM_T_NOTE_TYPE",     "MB_T_PERSONAL_NOTE",   "SM_T_UPDATE_CONNECT", "SM_T_IMG",
    "COL_T_LOGIN",        "COL_T_CONTENT",        "SM_T_HOTSPOT_TYPE",   "SY_NEWS",
    "SM_T_ACTIVITY",      "SM_T_ACTIVITYHOTSPOT", "SM_T_CHANNEL",        "SM_T_CITYCELL",
    "SM_T_HOUSE",         "SM_T_TRAVELLINE",      "SM_T_HOTSPOTLINE",    "SM_T_TRAVELSPOT",
    "SM_T_TRAVELSPOTSPOT"};

using WDRSysConfigDatabaseTest = testing::StoreTest;

TEST_F(WDRSysConfigDatabaseTest, InitDataBaseCreatesEveryTableAndCompletesAnExistingFile) {
  ASSERT_TRUE(std::filesystem::exists(*WDRSysConfig::getDataFile()));
  for (const char* table : kAllTables) {
    // sqlite_master holds exactly one row per table name.
    EXPECT_EQ(count(std::string("sqlite_master WHERE type='table' AND name='") + table + "'"), 1) << table;
  }
  // An existing database that lost some tables gets them back at the next
  // start, and rows already there survive.
  exec("INSERT INTO SM_T_CITY(ID,NAME) VALUES(261,'杭州')");
  exec("DROP TABLE SM_T_NOTE");
  exec("DROP TABLE SM_T_CHANNEL");
  // Runs again on the existing file and must not wipe SM_T_CITY.
  EXPECT_TRUE(WDRSysConfig::initDataBase());
  EXPECT_EQ(count("sqlite_master WHERE type='table' AND name IN ('SM_T_NOTE','SM_T_CHANNEL')"), 2);
  EXPECT_EQ(count("SM_T_CITY"), 1);
}

TEST_F(WDRSysConfigDatabaseTest, DeleteDBDataKeepsCitiesAndUnsharedFavourites) {
  exec("INSERT INTO SM_T_CITY(ID,NAME,IS_DOWNLOAD) VALUES(261,'杭州',1)");
  exec("INSERT INTO SM_T_CITY(ID,NAME,IS_DOWNLOAD) VALUES(1,'北京',0)");
  for (const char* table : kAllTables) {
    std::string name = table;
    // Cities and favourites are kept by deleteDBData, so they are seeded separately.
    if (name == "SM_T_CITY" || name == "SM_T_HOUSE") continue;
    // One row in every other table (the first column is enough).
    exec("INSERT INTO " + name + " DEFAULT VALUES");
  }
  // Favourites: anonymous, a member's unsent one, a member's synchronised one.
  exec("INSERT INTO SM_T_HOUSE(house_id,member_id,is_sync,is_valid) VALUES(1,0,0,1)");
  // House 1 belongs to member 0 and house 2 is unsynchronised; house 3 is synchronised and is the
  // one removed.
  exec("INSERT INTO SM_T_HOUSE(house_id,member_id,is_sync,is_valid) VALUES(2,7,0,0)");
  exec("INSERT INTO SM_T_HOUSE(house_id,member_id,is_sync,is_valid) VALUES(3,7,1,1)");

  ASSERT_TRUE(WDRSysConfig::deleteDBData());

  for (const char* table : kAllTables) {
    std::string name = table;
    if (name == "SM_T_CITY" || name == "SM_T_HOUSE") continue;
    EXPECT_EQ(count(name), 0) << name;
  }
  EXPECT_EQ(WDRCityDao().getAllCitys().size(), 2u);
  // Both cities stay, but none stays marked as downloaded.
  EXPECT_EQ(count("SM_T_CITY WHERE IS_DOWNLOAD<>0"), 0);
  EXPECT_EQ(count("SM_T_HOUSE WHERE house_id IN (1,2)"), 2);
  EXPECT_EQ(count("SM_T_HOUSE"), 2);
}

TEST_F(WDRSysConfigDatabaseTest, DeleteDBDataKeepsOnlyTheNamedStoreValues) {
  exec(
      "INSERT INTO SM_T_APP_STORE(STORE_KEY,STORE_VALUE) "
      "VALUES('SINA_WEIBO_KEY','sina'),('QQ_WEIBO_ID','qq'),"
      "('STORE_MEMBER_ID_KEY','7'),(NULL,'no key'),('sina_weibo_key','other case')");
  exec("INSERT INTO SM_T_HOTSPOT(ID,NAME) VALUES(1,'断桥')");

  // Keys match exactly and with case: the NULL row and 'sina_weibo_key' go, and the unmatched
  // NOT_STORED causes no failure.
  ASSERT_TRUE(WDRSysConfig::deleteDBData({"SINA_WEIBO_KEY", "QQ_WEIBO_ID", "NOT_STORED"}));

  EXPECT_EQ(count("SM_T_HOTSPOT"), 0);
  EXPECT_EQ(count("SM_T_APP_STORE"), 2);
  EXPECT_EQ(count("SM_T_APP_STORE WHERE STORE_KEY IN ('SINA_WEIBO_KEY','QQ_WEIBO_ID')"), 2);
}

}  // namespace
}  // namespace wandora
