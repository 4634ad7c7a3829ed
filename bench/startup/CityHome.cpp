/*
 * Builds a fresh data area for the start-up benchmarks. It wipes home, points this thread's
 * context home at it and creates the database. It then stores one city with id kCityId, its
 * hotspots, note types and notes whose text comes from a fixed-seed generator, so the same size
 * always yields the same content. It finishes by marking that city current in the store cache,
 * checkpointing the write-ahead log and closing this thread's connection, all before the original
 * home is restored.
 */
#include "CityHome.h"

#include <random>

#include "core/WDRSysConfig.h"
#include "platform/testing/TestContext.h"
#include "server/WDRAppCache.h"
#include "store/HotspotData.h"
#include "store/dao/WDRCityDao.h"
#include "store/dao/WDRHotspotDao.h"
#include "store/dao/WDRNoteDao.h"
#include "store/dao/WDRNoteTypeDao.h"
#include "store/dao/WDRThreadConnection.h"

namespace wandora::bench {

namespace {

// Appends whole words until the string reaches the requested size, so it can overrun by up to one
// word. The size counts bytes, not characters.
std::string text(std::mt19937& rng, std::size_t bytes) {
  static const char* const kWords[] = {"西湖", "断桥", "雷峰塔", "灵隐寺", "龙井", "游览",
                                       "交通", "美食", "lake",   "tea",    "<p>",  "</p>"};
  std::uniform_int_distribution<std::size_t> pick(0, std::size(kWords) - 1);
  std::string s;
  while (s.size() < bytes)
    s += kWords[pick(rng)];
  return s;
}

}  // namespace

void writeCityHome(const std::filesystem::path& home, const CitySize& size) {
  // Removes whatever an earlier run left there, so only this city's rows are written.
  std::filesystem::remove_all(home);
  platform::testing::TestContext test;
  const auto original = test.context().home;
  test.context().home = home;
  std::filesystem::create_directories(WDRSysConfig::getDocumentsPath());
  WDRSysConfig::initDataBase();

  WDRCity city;
  city.cityId = kCityId;
  city.cityName = "杭州";
  city.pinyin = "hangzhou";
  city.isDownload = 1;
  city.latitude = 30.27;
  city.longitude = 120.15;
  WDRCityDao().insert(city);
  // Each generated hotspot is moved into the benchmark city before the list is stored.
  auto hotspots = makeHotspots(size.hotspots, 1, 1);
  for (auto& h : hotspots)
    h.cityId = kCityId;
  WDRHotspotDao().addHotspotList(hotspots);

  // A fixed seed, so every call writes the same titles, texts and order values.
  std::mt19937 rng(99);
  std::vector<WDRNoteType> types;
  for (int t = 1; t <= size.noteTypes; ++t) {
    WDRNoteType type;
    type.noteTypeId = 100 + t;
    type.cityId = kCityId;
    type.name = "攻略" + std::to_string(t);
    type.img = "upload/notetype/" + std::to_string(t) + ".png";
    type.orderId = t;
    types.push_back(type);
  }
  WDRNoteTypeDao().addNoteTypes(types);
  std::vector<WDRNote> notes;
  std::uniform_int_distribution<int> order(1, 500);
  for (int n = 1; n <= size.notes; ++n) {
    WDRNote note;
    note.noteId = n;
    // Notes cycle through the types: with 20 types, note 1 gets 101, note 20 gets 120 and note 21
    // gets 101 again. Across 5,000 notes that gives 250 per type.
    note.noteTypeId = 100 + 1 + (n - 1) % size.noteTypes;
    note.cityId = kCityId;
    note.title = text(rng, 24);
    note.intro = text(rng, 120);
    note.content = text(rng, 1500);
    note.notice = text(rng, 60);
    note.updateDate = std::string("2012-06-01 10:00:00");
    // Drawn from 1 to 500, so ORDER_ID repeats across notes.
    note.order = order(rng);
    notes.push_back(std::move(note));
  }
  WDRNoteDao().addNotes(notes);

  WDRAppCache::initStoreCache();
  WDRAppCache::setStoreCacheValue(std::to_string(kCityId), std::string(WDRAppCache::kStoreCityIdKey));
  // Fold the import's write-ahead log back into the database, as happens long
  // before a later start.
  WDRBaseDao().executeSQL("PRAGMA wal_checkpoint(TRUNCATE)");
  // Runs while home still points at the new area, so the connection opened for it is the one that
  // gets closed.
  WDRThreadConnection::closeThisThread();
  test.context().home = original;
}

}  // namespace wandora::bench
