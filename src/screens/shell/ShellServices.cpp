#include "screens/shell/ShellServices.h"

#include "core/Json.h"
#include "core/WDRSysConfig.h"
#include "geo/WDRLocationFunctions.h"
#include "packages/WDRPackService.h"
#include "platform/Context.h"
#include "platform/Log.h"
#include "server/WDRApiEndpoints.h"
#include "server/WDRAppCache.h"
#include "server/WDRChannelService.h"
#include "server/WDRCityService.h"
#include "server/WDRClientVersionService.h"
#include "server/WDRColLoginService.h"
#include "server/WDRHttpAPI.h"
#include "server/WDRNewsService.h"
#include "server/WDRUserDeveceTokenService.h"
#include "store/dao/WDRColLoginDao.h"
#include "store/dao/WDRNewsDao.h"

namespace wandora {
namespace {

// News since the last answer: stored unread; the answer's date is kept for
// the next request.
void fetchNews(const std::string& lastTime) {
  auto url = WDRHttpAPI::urlFor(endpoints::kMessageGet);
  if (!url) return;
  WDRRequestParams params;
  params.add("dateStr", std::string_view(lastTime));
  auto answer = WDRHttpAPI::postRequest(*url, params);
  if (!answer) return;
  auto parsed = WDRNewsService::parseAnswer(*answer);
  if (!parsed) return;
  WDRAppCache::setStoreCacheValue(parsed->returnDate, std::string(WDRNewsService::kLastTimeKey));
  WDRNewsDao dao;
  for (const auto& news : parsed->messages)
    dao.insert(news, 0);
}

void recordLaunch() {
  auto record = WDRColLoginService::makeLaunchRecord(0, platform::ctx().clock->wallNow());
  if (auto id = WDRAppCache::getStoreCacheValue(WDRAppCache::kStoreMemberIdKey)) {
    try {
      record.memberId = static_cast<std::int32_t>(std::stoll(*id));
    } catch (...) {
    }
  }
  WDRColLoginDao().insert(record);
}

}  // namespace

ShellServices defaultShellServices() {
  ShellServices s;
  s.getNewsWithLastTime = fetchNews;
  s.syncUserDeveceToken = [](const std::string& token) {
    WDRUserDeveceTokenService().syncUserDeveceToken(token);
  };
  s.getNewVersion = [] { return WDRClientVersionService::getNewVersion(); };
  s.loginCount = recordLaunch;
  s.putLogin = [](const WDRColLogin& record) { return WDRColLoginService::put(record); };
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
  s.reverseGeocode = [](double latitude, double longitude) -> std::optional<std::string> {
    auto location = WDRLocationFunctions::getCityNameFromlatlng(Coordinate{latitude, longitude});
    if (location.locality.empty()) return std::nullopt;
    return location.locality;
  };
  return s;
}

ShellServices& shellServices() {
  // Made once per context under the context's own lock: workers reach this
  // table while the interface thread may be adding other services.
  auto table = platform::ctx().lazy<ShellServices>(
      "shellServices", [] { return std::make_shared<const ShellServices>(defaultShellServices()); });
  // Tests replace entries before anything runs; nothing changes it afterwards.
  return const_cast<ShellServices&>(*table);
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
