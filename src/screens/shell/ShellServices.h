#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "store/records/WDRCity.h"

namespace wandora {

// The calls the shell screens make into the rest of the system, gathered in
// one table of the app context so a test can replace a single one (a
// geocoder that answers, a server that is slow) without faking the others.
// The defaults are the real services.
struct ShellServices {
  static ShellServices defaults();

  // Start-up.
  std::function<void(const std::string& lastTime)> getNewsWithLastTime;
  std::function<void(const std::string& token)> syncUserDeveceToken;
  std::function<std::optional<std::vector<std::string>>()> getNewVersion;
  // Launch statistics: writes one launch record of this run; uploads the
  // records not yet sent (answers how many the server took).
  std::function<void()> loginCount;
  std::function<int()> uploadNoSyncLogins;
  // Seed package.
  std::function<bool(const std::string& zip, const std::string& folder)> decompressZip;
  // Installs an unpacked package; the seed package itself stays where it is.
  std::function<std::int32_t(const std::string& folder)> installFiles;
  // Cities.
  std::function<std::vector<WDRCity>()> getAllCitys;
  std::function<std::vector<WDRCity>()> getCitysByUpdate;
  std::function<void(std::int32_t cityId, std::int32_t parentId)> requestChannelList;
  // Settings: clears the local data but the store values under the given
  // keys (WDRAppCache::clearLocalData); false when nothing was cleared.
  std::function<bool(const std::vector<std::string>& keptStoreKeys)> clearLocalData;
  // City name (upper-case Latin) of a position, or none.
  std::function<std::optional<std::string>(double latitude, double longitude)> reverseGeocode;
};

// The application's page and review page in the application store
// (configuration "App Store URL" / "App Review URL", else built from "App Id").
std::string appStoreAddress();
std::string appReviewAddress();

// The store value "NEWS_LASTTIME_KEY", empty when missing.
std::string newsLastTime();

}  // namespace wandora
