// The database operations of WDRSysConfig. They live in the store library
// because the configuration core cannot depend on the data-access classes.

#include <filesystem>
#include <system_error>

#include "core/WDRSysConfig.h"
#include "platform/Log.h"
#include "store/StoreCheck.h"
#include "store/StoreIndexes.h"
#include "store/dao/WDRActivityDao.h"
#include "store/dao/WDRActivityHotspotDao.h"
#include "store/dao/WDRAppStoreDao.h"
#include "store/dao/WDRChannelDao.h"
#include "store/dao/WDRCityCellDao.h"
#include "store/dao/WDRCityDao.h"
#include "store/dao/WDRColContentDao.h"
#include "store/dao/WDRColLoginDao.h"
#include "store/dao/WDRHotspotDao.h"
#include "store/dao/WDRHotspotLineDao.h"
#include "store/dao/WDRHotspotSpotDao.h"
#include "store/dao/WDRHotspotTypeDao.h"
#include "store/dao/WDRHouseDao.h"
#include "store/dao/WDRImgDao.h"
#include "store/dao/WDRNewsDao.h"
#include "store/dao/WDRNoteDao.h"
#include "store/dao/WDRNoteTypeDao.h"
#include "store/dao/WDRPersonalNoteDao.h"
#include "store/dao/WDRThreadConnection.h"
#include "store/dao/WDRTravelLineDao.h"
#include "store/dao/WDRTravelSpotDao.h"
#include "store/dao/WDRUpdateConnectDao.h"
#include "store/search/HotspotSearchIndex.h"

namespace wandora {

bool WDRSysConfig::initDataBase() {
  // The file comes into being with the first table; its folder must exist.
  const auto file = getDataFile();
  if (file) {
    // A store this program does not understand is never written to.
    std::string detail;
    if (StoreCheck::check(*file, &detail) != StoreCheck::Verdict::Usable) {
      platform::log().error("store {} left untouched: {}", *file, detail);
      return false;
    }
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path(*file).parent_path(), ignored);
  }
  // Every table is created when missing, at every start, so a database left
  // incomplete by an interrupted first start is completed later.
  bool ok = true;
  ok &= WDRCityDao().createTable();
  ok &= WDRAppStoreDao().createTable();
  ok &= WDRHotspotDao().createTable();
  ok &= WDRNoteDao().createTable();
  ok &= WDRNoteTypeDao().createTable();
  ok &= WDRPersonalNoteDao().createTable();
  ok &= WDRUpdateConnectDao().createTable();
  ok &= WDRImgDao().createTable();
  ok &= WDRColLoginDao().createTable();
  ok &= WDRColContentDao().createTable();
  ok &= WDRHotspotTypeDao().createTable();
  ok &= WDRNewsDao().createTable();
  ok &= WDRActivityDao().createTable();
  ok &= WDRActivityHotspotDao().createTable();
  ok &= WDRChannelDao().createTable();
  ok &= WDRCityCellDao().createTable();
  ok &= WDRHouseDao().createTable();
  ok &= WDRTravelLineDao().createTable();
  ok &= WDRHotspotLineDao().createTable();
  ok &= WDRTravelSpotDao().createTable();
  ok &= WDRHotspotSpotDao().createTable();
  if (!ok) return false;
  WDRBaseDao dao;
  // Indexes and the keyword search index are added to older stores too; a
  // store that has hotspots but no search index yet gets it built here, on
  // the start-up worker, before any search needs it.
  if (!createStoreIndexes(dao) || !HotspotSearchIndex::ensure(dao) || !HotspotSearchIndex::catchUp(dao))
    return false;
  return !file || StoreCheck::stampSchemaVersion(*file);
}

bool WDRSysConfig::deleteDBData() {
  return deleteDBData({});
}

bool WDRSysConfig::deleteDBData(const std::vector<std::string>& keptStoreKeys) {
  std::vector<WDRBatchSQL> batch;
  std::string keepStore = "DELETE FROM SM_T_APP_STORE";
  SqlParams kept;
  for (const auto& key : keptStoreKeys) {
    keepStore += kept.empty() ? " WHERE STORE_KEY IS NULL OR STORE_KEY NOT IN (?" : ",?";
    kept.emplace_back(key);
  }
  if (!kept.empty()) keepStore += ")";
  batch.emplace_back(keepStore, kept);
  for (const char* table :
       {"SM_T_HOTSPOT", "SM_T_NOTE", "SM_T_NOTE_TYPE", "MB_T_PERSONAL_NOTE", "SM_T_UPDATE_CONNECT",
        "SM_T_IMG", "COL_T_LOGIN", "COL_T_CONTENT", "SM_T_HOTSPOT_TYPE", "SY_NEWS", "SM_T_ACTIVITY",
        "SM_T_ACTIVITYHOTSPOT", "SM_T_TRAVELLINE", "SM_T_HOTSPOTLINE", "SM_T_TRAVELSPOT",
        "SM_T_TRAVELSPOTSPOT", "SM_T_CHANNEL", "SM_T_CITYCELL"}) {
    batch.emplace_back(std::string("DELETE FROM ") + table, SqlParams{});
  }
  // Favourites the server holds come back with the next synchronisation;
  // those kept without login or not yet sent exist nowhere else, so they stay.
  batch.emplace_back("DELETE FROM SM_T_HOUSE WHERE member_id<>0 AND is_sync<>0", SqlParams{});
  // The downloaded content is gone, so no city counts as downloaded any more.
  batch.emplace_back("UPDATE SM_T_CITY SET IS_DOWNLOAD=0", SqlParams{});
  WDRBaseDao dao;
  const bool ok = dao.batchSQl(batch);
  HotspotSearchIndex::catchUp(dao);
  // Connections opened on the full store are not kept for the empty one.
  WDRThreadConnection::closeAll();
  return ok;
}

}  // namespace wandora
