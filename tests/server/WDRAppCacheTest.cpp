#include <gtest/gtest.h>

#include <thread>

#include "platform/Log.h"
#include "server/CannedServer.h"
#include "server/WDRAppCache.h"
#include "store/dao/WDRAppStoreDao.h"
#include "store/dao/WDRCityDao.h"
#include "store/dao/WDRHotspotDao.h"

namespace wandora {

// The account subsystem's member record is not part of this module; a
// stand-in is enough to see what the session hands back.
struct WDRMember {
  std::int64_t id = 0;
};

namespace {

constexpr const char* kHotspots = "hotspot!getHotspotList.action";

class WDRAppCacheTest : public testing::CannedServerTest {
 protected:
  void storeCityWithHotspot(std::int32_t cityId, std::int32_t hotspotId) {
    WDRCity city;
    city.cityId = cityId;
    city.cityName = "city " + std::to_string(cityId);
    WDRCityDao().insert(city);
    WDRHotspot hotspot;
    hotspot.hotspotId = hotspotId;
    hotspot.cityId = cityId;
    WDRHotspotDao().insertHotspot(hotspot);
  }
};

TEST_F(WDRAppCacheTest, StoreValuesMirrorOneRowPerKey) {
  platform::LogCapture log;
  WDRAppCache::initStoreCache();
  EXPECT_FALSE(WDRAppCache::getStoreCacheValue("NEWS_LASTTIME_KEY"));
  EXPECT_TRUE(log.contains("ERROR:search key:NEWS_LASTTIME_KEY,the storeCacheDict is empty"));

  WDRAppCache::setStoreCacheValue(std::string("first"), std::string("NEWS_LASTTIME_KEY"));
  WDRAppCache::setStoreCacheValue(std::string("second"), std::string("NEWS_LASTTIME_KEY"));
  WDRAppCache::setStoreCacheValue(std::nullopt, std::string("NEWS_LASTTIME_KEY"));
  auto rows = WDRAppStoreDao().getAllStores();
  ASSERT_TRUE(rows);
  ASSERT_EQ(rows->size(), 1u);
  EXPECT_EQ(rows->front().value, "second");
  EXPECT_EQ(WDRAppCache::getStoreCacheValue("NEWS_LASTTIME_KEY"), "second");

  WDRAppCache::initStoreCache();  // a new start reads the table
  EXPECT_EQ(WDRAppCache::getStoreCacheValue("NEWS_LASTTIME_KEY"), "second");
  WDRAppCache::deleteStoreCache("NEWS_LASTTIME_KEY");
  EXPECT_FALSE(WDRAppCache::getStoreCacheValue("NEWS_LASTTIME_KEY"));
  EXPECT_FALSE(WDRAppStoreDao().getAppStoreByKey("NEWS_LASTTIME_KEY"));
}

TEST_F(WDRAppCacheTest, MemoryCacheIgnoresAMissingValue) {
  EXPECT_FALSE(WDRAppCache::getCacheValue("KEY_COORDINATE").has_value());
  WDRAppCache::setCacheValue(std::string("30.25,120.15"), "KEY_COORDINATE");
  WDRAppCache::setCacheValue(std::any(), "KEY_COORDINATE");
  EXPECT_EQ(WDRAppCache::getCacheValueAs<std::string>("KEY_COORDINATE"), "30.25,120.15");
  EXPECT_FALSE(WDRAppCache::getCacheValueAs<int>("KEY_COORDINATE"));
}

TEST_F(WDRAppCacheTest, OfflineCityChangeReloadsTheNewCitysStoredHotspots) {
  storeCityWithHotspot(261, 1001);
  storeCityWithHotspot(101, 2001);
  context_.reachability().setReachable(false);
  auto hangzhou = WDRAppCache::changeCurrentCity(261);
  ASSERT_TRUE(hangzhou);
  EXPECT_EQ(WDRAppCache::getHotspots().front().hotspotId, 1001);

  auto beijing = WDRAppCache::changeCurrentCity(101);
  ASSERT_TRUE(beijing);
  EXPECT_EQ(WDRAppCache::getCurrentCity()->cityId, 101);
  ASSERT_EQ(WDRAppCache::getHotspots().size(), 1u);
  EXPECT_EQ(WDRAppCache::getHotspots().front().hotspotId, 2001);
  EXPECT_EQ(WDRAppCache::getStoreCacheValue(WDRAppCache::kStoreCityIdKey), "101");

  // A city nobody knows: no current city, the identifier is still stored.
  EXPECT_FALSE(WDRAppCache::changeCurrentCity(77));
  EXPECT_FALSE(WDRAppCache::getCurrentCity());
  EXPECT_EQ(WDRAppCache::getStoreCacheValue(WDRAppCache::kStoreCityIdKey), "77");
}

TEST_F(WDRAppCacheTest, WithoutCurrentCityTheHotspotsOfCity261AreAsked) {
  answer(kHotspots, R"({"hotspots":[{"id":1001,"name":"西湖","latitude":30.245,"longitude":120.142}],
                        "updateDate":"2026-12-01 08:00:00"})");
  auto hotspots = WDRAppCache::getHotspots();
  EXPECT_EQ(param(kHotspots, "hotspot.city.id"), "261");
  ASSERT_EQ(hotspots.size(), 1u);
  EXPECT_EQ(hotspots.front().cityId, 261);
  WDRAppCache::getHotspots();
  EXPECT_EQ(hits(kHotspots), 1);  // cached
  WDRAppCache::clearCache();
  WDRAppCache::getHotspots();
  EXPECT_EQ(hits(kHotspots), 2);
}

TEST_F(WDRAppCacheTest, MemberStateFollowsLoginAndLogout) {
  int fetches = 0;
  WDRAppCache::setMemberFetcher([&](std::int64_t id) {
    ++fetches;
    auto member = std::make_shared<WDRMember>();
    member->id = id;
    return member;
  });
  WDRAppCache::setPersonalNoteSync([](std::int64_t id) {
    WDRPersonalNote note;
    note.noteId = static_cast<std::int32_t>(id);
    return std::optional<std::vector<WDRPersonalNote>>(std::vector<WDRPersonalNote>{note});
  });
  WDRAppCache::initStoreCache();
  EXPECT_FALSE(WDRAppCache::getIsLogin());
  EXPECT_FALSE(WDRAppCache::getCurrentMember());

  WDRAppCache::changeCurrentMember(5000000001LL);
  EXPECT_TRUE(WDRAppCache::getIsLogin());
  EXPECT_EQ(WDRAppCache::getCurrentMember()->id, 5000000001LL);
  ASSERT_TRUE(WDRAppCache::getPersonalNoteList());
  WDRAppCache::setCacheValue(std::string("draft"), WDRAppCache::kCacheKeyTravelNote);

  WDRAppCache::clearCache();  // a fresh session finds the member again by the stored id
  EXPECT_EQ(WDRAppCache::getCurrentMember()->id, 5000000001LL);
  EXPECT_EQ(fetches, 2);

  WDRAppCache::logout();
  EXPECT_FALSE(WDRAppCache::getIsLogin());
  EXPECT_FALSE(WDRAppCache::getCurrentMember());
  EXPECT_FALSE(WDRAppCache::getPersonalNoteList());
  EXPECT_FALSE(WDRAppCache::getCacheValue(WDRAppCache::kCacheKeyTravelNote).has_value());
}

TEST_F(WDRAppCacheTest, ConcurrentWritersLeaveOneConsistentSession) {
  storeCityWithHotspot(261, 1001);
  storeCityWithHotspot(101, 2001);
  context_.reachability().setReachable(false);
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([t] {
      for (int i = 0; i < 20; ++i) {
        WDRAppCache::setCacheValue(t * 100 + i, "KEY_" + std::to_string(t));
        WDRAppCache::changeCurrentCity(t % 2 == 0 ? 261 : 101);
        WDRAppCache::getHotspots();
      }
    });
  }
  for (auto& thread : threads)
    thread.join();
  auto city = WDRAppCache::getCurrentCity();
  ASSERT_TRUE(city);
  EXPECT_EQ(WDRAppCache::getStoreCacheValue(WDRAppCache::kStoreCityIdKey), std::to_string(city->cityId));
  for (int t = 0; t < 4; ++t)
    EXPECT_EQ(WDRAppCache::getCacheValueAs<int>("KEY_" + std::to_string(t)), t * 100 + 19);
  auto rows = WDRAppStoreDao().getAllStores();
  ASSERT_TRUE(rows);
  EXPECT_EQ(rows->size(), 1u);
}

}  // namespace
}  // namespace wandora
