#include "screens/shell/ShellServices.h"

#include "core/WDRSysConfig.h"
#include "geo/WDRLocationFunctions.h"
#include "packages/WDRPackService.h"
#include "platform/Context.h"
#include "server/WDRAppCache.h"
#include "server/WDRChannelService.h"
#include "server/WDRCityService.h"
#include "server/WDRClientVersionService.h"
#include "server/WDRColLoginService.h"
#include "server/WDRNewsService.h"
#include "server/WDRUserDeveceTokenService.h"

namespace wandora {
ShellServices ShellServices::defaults() {
  ShellServices s;
  s.getNewsWithLastTime = [](const std::string& lastTime) { WDRNewsService().getNewsWithLastTime(lastTime); };
  s.syncUserDeveceToken = [](const std::string& token) {
    WDRUserDeveceTokenService().syncUserDeveceToken(token);
  };
  s.getNewVersion = [] { return WDRClientVersionService::getNewVersion(); };
  s.loginCount = [] { WDRColLoginService::loginCount(std::nullopt); };
  s.uploadNoSyncLogins = [] { return WDRColLoginService::uploadNoSyncLogins(); };
  s.decompressZip = [](const std::string& zip, const std::string& folder) {
    return WDRPackService::decompressZipFromOldPath(zip, folder);
  };
  s.installFiles = [](const std::string& folder) {
    return WDRPackService::installFiles(folder, std::nullopt);
  };
  s.getAllCitys = [] { return WDRCityService::getAllCitys(); };
  s.getCitysByUpdate = [] { return WDRCityService::getCitysByUpdate(); };
  s.requestChannelList = [](std::int32_t cityId, std::int32_t parentId) {
    WDRChannelService::requestChannelList(cityId, parentId);
  };
  s.clearLocalData = [](const std::vector<std::string>& keptStoreKeys) {
    return WDRAppCache::clearLocalData(keptStoreKeys);
  };
  s.reverseGeocode = [](double latitude, double longitude) -> std::optional<std::string> {
    auto location = WDRLocationFunctions::getCityNameFromlatlng(Coordinate{latitude, longitude});
    if (location.locality.empty()) return std::nullopt;
    return location.locality;
  };
  return s;
}

std::string appStoreAddress() {
  if (auto url = WDRSysConfig::getStringValue("App Store URL")) return *url;
  return "https://apps.wandora.example/app/" + WDRSysConfig::getAppId().value_or("");
}

std::string appReviewAddress() {
  if (auto url = WDRSysConfig::getStringValue("App Review URL")) return *url;
  return "https://apps.wandora.example/review/" + WDRSysConfig::getAppId().value_or("");
}

std::string newsLastTime() {
  return WDRAppCache::getStoreCacheValue(WDRNewsService::kLastTimeKey).value_or("");
}

}  // namespace wandora
