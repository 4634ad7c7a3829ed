#include "server/WDRAppCache.h"

#include <map>
#include <mutex>

#include "core/WDRSysConfig.h"
#include "platform/Context.h"
#include "platform/Log.h"
#include "server/WDRCityService.h"
#include "server/WDRHotspotService.h"
#include "server/WDRMember.h"
#include "server/WDRMemberService.h"
#include "server/WDRPersonalNoteService.h"
#include "store/InstallLock.h"
#include "store/dao/WDRAppStoreDao.h"
#include "store/dao/WDRPersonalNoteDao.h"

namespace wandora {
namespace {

// The member services are the default sources of the member and the personal
// guides; a server without the member yields none.
std::shared_ptr<WDRMember> fetchMemberFromServer(std::int64_t memberId) {
  auto member = WDRMemberService::getMemberById(memberId);
  if (member.memberId == 0) return nullptr;
  return std::make_shared<WDRMember>(std::move(member));
}

std::optional<std::vector<WDRPersonalNote>> syncPersonalNotesWithServer(std::int64_t memberId) {
  return WDRPersonalNoteService::syncPersonalNote(memberId);
}

// The session of the current context (tests get a fresh one with theirs).
struct Session {
  std::mutex mutex;
  // Serialises the read-then-write of store rows, and whole city changes, so
  // the stored city id always names the current city.
  std::mutex storeWrite;
  std::mutex cityChange;
  std::shared_ptr<const WDRCity> city;
  std::shared_ptr<WDRMember> member;
  std::optional<std::vector<WDRHotspot>> hotspots;
  // Bumped whenever the city changes, so a list fetched for an earlier city
  // is not cached after the change.
  std::uint64_t cityGeneration = 0;
  std::optional<WDRWeather> weather;
  std::optional<std::vector<WDRPersonalNote>> personalNotes;
  std::map<std::string, std::any> memory;
  std::optional<std::map<std::string, std::string>> store;
  WDRAppCache::MemberFetcher memberFetcher = fetchMemberFromServer;
  WDRAppCache::PersonalNoteSync personalNoteSync = syncPersonalNotesWithServer;
};

Session& session() {
  auto shared =
      platform::ctx().lazy<Session>("session.appcache", [] { return std::make_shared<const Session>(); });
  // Made here as a mutable object; the context only hands it out as const.
  return const_cast<Session&>(*shared);
}

std::map<std::string, std::string> loadStore() {
  std::map<std::string, std::string> values;
  if (auto rows = WDRAppStoreDao().getAllStores()) {
    for (const auto& row : *rows) {
      if (row.key) values[*row.key] = row.value.value_or("");
    }
  }
  return values;
}

}  // namespace

void WDRAppCache::initStoreCache() {
  auto values = loadStore();
  auto& s = session();
  std::lock_guard lock(s.mutex);
  s.store = std::move(values);
}

std::optional<std::string> WDRAppCache::getStoreCacheValue(const std::string& key) {
  auto& s = session();
  std::lock_guard lock(s.mutex);
  if (!s.store || s.store->empty()) {
    platform::log().error("ERROR:search key:{},the storeCacheDict is empty", key);
    return std::nullopt;
  }
  auto it = s.store->find(key);
  if (it == s.store->end()) return std::nullopt;
  return it->second;
}

void WDRAppCache::setStoreCacheValue(const std::optional<std::string>& value,
                                     const std::optional<std::string>& key) {
  if (!value || !key) return;
  auto& s = session();
  bool loaded;
  {
    std::lock_guard lock(s.mutex);
    loaded = s.store.has_value();
  }
  if (!loaded) initStoreCache();
  std::lock_guard write(s.storeWrite);
  WDRAppStoreDao dao;
  WDRAppStore row;
  row.key = key;
  row.value = value;
  bool written = dao.getAppStoreByKey(*key) ? dao.update(row) : dao.insert(row);
  if (!written) return;  // the mirror follows the table
  std::lock_guard lock(s.mutex);
  if (!s.store) s.store.emplace();
  (*s.store)[*key] = *value;
}

void WDRAppCache::deleteStoreCache(const std::string& key) {
  auto& s = session();
  std::lock_guard write(s.storeWrite);
  {
    std::lock_guard lock(s.mutex);
    if (s.store) s.store->erase(key);
  }
  WDRAppStoreDao().deleteByKey(key);
}

void WDRAppCache::setCacheValue(std::any value, const std::string& key) {
  if (!value.has_value()) return;
  auto& s = session();
  std::lock_guard lock(s.mutex);
  s.memory[key] = std::move(value);
}

std::any WDRAppCache::getCacheValue(const std::string& key) {
  auto& s = session();
  std::lock_guard lock(s.mutex);
  auto it = s.memory.find(key);
  return it == s.memory.end() ? std::any() : it->second;
}

void WDRAppCache::removeCacheValue(const std::string& key) {
  auto& s = session();
  std::lock_guard lock(s.mutex);
  s.memory.erase(key);
}

std::shared_ptr<const WDRCity> WDRAppCache::changeCurrentCity(std::int32_t cityId) {
  std::lock_guard change(session().cityChange);
  auto city = WDRSysConfig::isNetworkReachable() ? WDRCityService::getDataFromServer(cityId)
                                                 : WDRCityService::getDataFromDatabase(cityId);
  std::shared_ptr<const WDRCity> current = city ? std::make_shared<const WDRCity>(std::move(*city)) : nullptr;
  auto& s = session();
  {
    std::lock_guard lock(s.mutex);
    s.hotspots.reset();
    s.weather.reset();
    s.city = current;
    ++s.cityGeneration;
  }
  setStoreCacheValue(std::to_string(cityId), std::string(kStoreCityIdKey));
  return current;
}

std::shared_ptr<const WDRCity> WDRAppCache::getCurrentCity() {
  auto& s = session();
  std::lock_guard lock(s.mutex);
  return s.city;
}

std::vector<WDRHotspot> WDRAppCache::getHotspots() {
  auto& s = session();
  std::int32_t cityId = kFallbackCityId;
  std::uint64_t generation = 0;
  {
    // The city and its generation are read together: a city changed right
    // after this must not receive the list fetched for this one.
    std::lock_guard lock(s.mutex);
    if (s.hotspots) return *s.hotspots;
    if (s.city) cityId = s.city->cityId;
    generation = s.cityGeneration;
  }
  return loadCityHotspots(cityId, generation);
}

std::vector<WDRHotspot> WDRAppCache::setCityHotspots(std::int32_t cityId) {
  auto& s = session();
  std::uint64_t generation;
  {
    std::lock_guard lock(s.mutex);
    generation = s.cityGeneration;
  }
  return loadCityHotspots(cityId, generation);
}

std::vector<WDRHotspot> WDRAppCache::loadCityHotspots(std::int32_t cityId, std::uint64_t generation) {
  auto& s = session();
  auto list = WDRSysConfig::isNetworkReachable() ? WDRHotspotService::getHotspotsByCity(cityId)
                                                 : WDRHotspotService::getDBHotspotsByCity(cityId);
  std::lock_guard lock(s.mutex);
  if (generation != s.cityGeneration) return list;
  // An empty result is not kept, so the next call asks again.
  if (list.empty()) {
    s.hotspots.reset();
  } else {
    s.hotspots = list;
  }
  return list;
}

std::optional<WDRWeather> WDRAppCache::getCurrentCityWeather() {
  auto& s = session();
  std::int32_t cityId = 0;
  {
    std::lock_guard lock(s.mutex);
    if (s.weather) return s.weather;
    if (!s.city) return std::nullopt;
    cityId = s.city->cityId;
  }
  auto weather = WDRCityService::getCityWeather(cityId);
  std::lock_guard lock(s.mutex);
  // Kept only while the city it belongs to is still the current one.
  if (weather && s.city && s.city->cityId == cityId) s.weather = weather;
  return weather;
}

bool WDRAppCache::getIsLogin() {
  return getStoreCacheValue(kStoreMemberIdKey).has_value();
}

void WDRAppCache::changeCurrentMember(std::int64_t memberId) {
  setStoreCacheValue(std::to_string(memberId), std::string(kStoreMemberIdKey));
  auto& s = session();
  MemberFetcher fetch;
  {
    std::lock_guard lock(s.mutex);
    fetch = s.memberFetcher;
  }
  auto member = fetch ? fetch(memberId) : nullptr;
  std::lock_guard lock(s.mutex);
  s.member = member;
}

std::shared_ptr<WDRMember> WDRAppCache::getCurrentMember() {
  auto& s = session();
  MemberFetcher fetch;
  {
    std::lock_guard lock(s.mutex);
    if (s.member) return s.member;
    fetch = s.memberFetcher;
  }
  auto id = getStoreCacheValue(kStoreMemberIdKey);
  if (!id || !fetch) return nullptr;
  auto member = fetch(std::strtoll(id->c_str(), nullptr, 10));
  std::lock_guard lock(s.mutex);
  if (member) s.member = member;
  return member;
}

std::optional<std::vector<WDRPersonalNote>> WDRAppCache::getPersonalNoteList() {
  auto& s = session();
  auto id = getIsLogin() ? getStoreCacheValue(kStoreMemberIdKey) : std::nullopt;
  PersonalNoteSync sync;
  {
    std::lock_guard lock(s.mutex);
    if (!id) {
      s.personalNotes.reset();
      return std::nullopt;
    }
    sync = s.personalNoteSync;
  }
  auto list = sync ? sync(std::strtoll(id->c_str(), nullptr, 10)) : std::nullopt;
  std::lock_guard lock(s.mutex);
  s.personalNotes = list;
  return list;
}

void WDRAppCache::logout() {
  auto& s = session();
  {
    std::lock_guard lock(s.mutex);
    s.memory.erase(kCacheKeyTravelNote);
    s.personalNotes.reset();
    s.member.reset();
  }
  deleteStoreCache(kStoreMemberIdKey);
  // The stored personal guides are the member's own (the table does not say
  // whose they are): the next member must not be shown them.
  if (!WDRPersonalNoteDao().clearData())
    platform::log().warn("the personal guides of the member stay stored");
}

void WDRAppCache::clearCache() {
  auto& s = session();
  std::lock_guard lock(s.mutex);
  ++s.cityGeneration;
  s.hotspots.reset();
  s.city.reset();
  s.personalNotes.reset();
  s.member.reset();
}

bool WDRAppCache::clearLocalData(const std::vector<std::string>& keptStoreKeys) {
  auto city = getCurrentCity();
  std::vector<std::string> kept = keptStoreKeys;
  if (city) kept.emplace_back(kStoreCityIdKey);
  bool cleared = false;
  {
    // A running install holds its write transaction for the whole import:
    // the clearing waits for it instead of failing on the busy store. The
    // lock is let go before the city is selected again, which may take it.
    std::lock_guard installing(InstallLock::mutex());
    cleared = WDRSysConfig::deleteDBData(kept);
  }
  clearCache();
  if (city) changeCurrentCity(city->cityId);
  return cleared;
}

void WDRAppCache::setMemberFetcher(MemberFetcher fetcher) {
  auto& s = session();
  std::lock_guard lock(s.mutex);
  s.memberFetcher = std::move(fetcher);
}

void WDRAppCache::setPersonalNoteSync(PersonalNoteSync sync) {
  auto& s = session();
  std::lock_guard lock(s.mutex);
  s.personalNoteSync = std::move(sync);
}

}  // namespace wandora
