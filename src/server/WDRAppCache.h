#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "server/WDRWeather.h"
#include "store/records/WDRCity.h"
#include "store/records/WDRHotspot.h"
#include "store/records/WDRPersonalNote.h"

namespace wandora {

struct WDRMember;  // the member record of the account subsystem

// The process-wide session: current city and member, cached lists, a memory
// cache and the persistent store values (SM_T_APP_STORE) mirrored in memory.
// Thread-safe: every value sits behind one lock, which is never held while
// the server or the store is asked.
class WDRAppCache {
 public:
  static constexpr const char* kStoreCityIdKey = "STORE_CITY_ID_KEY";
  static constexpr const char* kStoreMemberIdKey = "STORE_MEMBER_ID_KEY";
  static constexpr const char* kCacheKeyTravelNote = "CACHE_KEY_TRAVEL_NOTE";
  static constexpr std::int32_t kFallbackCityId = 261;

  // Store values.
  static void initStoreCache();
  static std::optional<std::string> getStoreCacheValue(const std::string& key);
  static void setStoreCacheValue(const std::optional<std::string>& value,
                                 const std::optional<std::string>& key);
  static void deleteStoreCache(const std::string& key);

  // Memory cache; each user of a key decides the type it keeps there. An
  // empty value is ignored (an earlier value of the key stays).
  static void setCacheValue(std::any value, const std::string& key);
  static std::any getCacheValue(const std::string& key);
  template <typename T>
  static std::optional<T> getCacheValueAs(const std::string& key) {
    auto value = getCacheValue(key);
    if (auto* typed = std::any_cast<T>(&value)) return *typed;
    return std::nullopt;
  }
  static void removeCacheValue(const std::string& key);

  // City.
  static std::shared_ptr<const WDRCity> changeCurrentCity(std::int32_t cityId);
  static std::shared_ptr<const WDRCity> getCurrentCity();
  static std::vector<WDRHotspot> getHotspots();
  static std::vector<WDRHotspot> setCityHotspots(std::int32_t cityId);
  static std::optional<WDRWeather> getCurrentCityWeather();

  // Member.
  static bool getIsLogin();
  static void changeCurrentMember(std::int64_t memberId);
  static std::shared_ptr<WDRMember> getCurrentMember();
  static std::optional<std::vector<WDRPersonalNote>> getPersonalNoteList();
  static void logout();

  // Drops hotspot list, current city, personal notes and member.
  static void clearCache();

  // Clears the local data (WDRSysConfig::deleteDBData), then this cache, and
  // selects the current city again. The store values under `keptStoreKeys`
  // and the current city's key survive inside the clearing transaction, so
  // an interruption at any point keeps them.
  static bool clearLocalData(const std::vector<std::string>& keptStoreKeys);

  // Seams to the account subsystem: how a member is fetched by id and how the
  // member's personal guides are synchronised. By default the member service
  // and the personal-guide service; tests may install others.
  using MemberFetcher = std::function<std::shared_ptr<WDRMember>(std::int64_t)>;
  using PersonalNoteSync = std::function<std::optional<std::vector<WDRPersonalNote>>(std::int64_t)>;
  static void setMemberFetcher(MemberFetcher fetcher);
  static void setPersonalNoteSync(PersonalNoteSync sync);

 private:
  // Fetches the city's hotspots and keeps them unless the city changed since
  // `generation` was read.
  static std::vector<WDRHotspot> loadCityHotspots(std::int32_t cityId, std::uint64_t generation);
};

}  // namespace wandora
