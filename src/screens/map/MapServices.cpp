#include "screens/map/MapServices.h"

#include <fmt/format.h>
#include <ctime>

#include "geo/WDRCoordinateConversion.h"
#include "geo/WDRLocationFunctions.h"
#include "geo/WDRNavRoute.h"
#include "geo/WDRPositionSession.h"
#include "platform/Context.h"
#include "screens/common/CommentaryDownload.h"
#include "server/WDRAppCache.h"
#include "server/WDRColContentService.h"
#include "server/WDRHotspotService.h"
#include "server/WDRSpecMesService.h"
#include "store/dao/WDRCityDao.h"

namespace wandora {

MapServices MapServices::defaults() {
  MapServices s;
  s.currentCity = [] { return WDRAppCache::getCurrentCity(); };
  s.sessionHotspots = [] { return WDRAppCache::getHotspots(); };
  s.localCity = [](const std::string& pinyin) { return WDRCityDao().getTheCity(pinyin); };
  s.hotspotsByCity = [](std::int32_t cityId) { return WDRHotspotService::getHotspotsByCity(cityId); };
  s.nearbyHotspots = [](double latitude, double longitude, const std::string& types, int count) {
    return WDRHotspotService::GetFaceHotspotWithlat(static_cast<float>(latitude),
                                                    static_cast<float>(longitude), types, count);
  };
  s.hotspotById = [](std::int32_t id) { return WDRHotspotService::getHotspotById(id); };
  s.convertPosition = [](const platform::Location& delivered, bool mapTab) {
    return WDRPositionSession::convertAndStore(delivered, mapTab);
  };
  s.marsToEarth = [](const platform::Location& position) {
    return WDRCoordinateConversion::fromMarsToEarth(position);
  };
  s.geocode = [](const std::string& name) { return WDRLocationFunctions::getCityLoactionByName(name); };
  s.downloadFile = [](const std::string& url, const std::string& file, std::function<void(double)> progress) {
    return downloadCommentary(url, file, progress);
  };
  s.recordListening = [](std::int32_t hotspotId, double seconds) {
    WDRColContentService::synColContentWithType(WDRColContentService::kTypeCommentary, hotspotId,
                                                fmt::format("{:f}", seconds));
  };
  s.route = [](const std::optional<platform::Location>& origin, const Coordinate& destination) {
    return WDRNavRoute::calculate_routes_from(origin, destination);
  };
  s.specialMessages = [](std::int32_t cityId) { return WDRSpecMesService::getList(cityId); };
  s.specialMessage = [](std::int32_t messageId) { return WDRSpecMesService::getSpecMes(messageId); };
  s.hourOfDay = [] {
    const std::time_t now = std::chrono::system_clock::to_time_t(platform::ctx().clock->wallNow());
    std::tm local{};
    localtime_r(&now, &local);
    return local.tm_hour;
  };
  return s;
}

}  // namespace wandora
