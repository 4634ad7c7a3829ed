#include "screens/guide/GuideServices.h"

#include <fmt/format.h>

#include "core/WDRImageCache.h"
#include "server/WDRAddContentService.h"
#include "server/WDRAppCache.h"
#include "server/WDRColContentService.h"
#include "server/WDRCommentService.h"
#include "server/WDRHotspotService.h"
#include "server/WDRHouseContentService.h"
#include "server/WDRSpecMesService.h"
#include "server/WDRTravelLineService.h"
#include "server/WDRTravelSpotService.h"
#include "store/dao/WDRChannelDao.h"
#include "store/dao/WDRTravelLineDao.h"

namespace wandora {

GuideServices GuideServices::defaults() {
  GuideServices s;
  s.currentCity = [] { return WDRAppCache::getCurrentCity(); };
  s.currentCityWeather = [] { return WDRAppCache::getCurrentCityWeather(); };
  s.specMesList = [](std::int32_t cityId) { return WDRSpecMesService::getList(cityId); };
  s.specMes = [](std::int32_t id) { return WDRSpecMesService::getSpecMes(id); };
  s.commentPage = [](int page, int commentType, std::int64_t targetId, int memberId) {
    return WDRCommentService::getCMList(page, commentType, targetId, memberId);
  };
  s.fetchPicture = [](const std::string& path) {
    return WDRImageCache::imageWithURL(path, std::nullopt).file;
  };
  // Only a commentary's record carries a listening time; other views send
  // an empty one.
  s.recordContentView = [](int type, std::int32_t objId) {
    WDRColContentService::synColContentWithType(type, objId, std::string());
  };
  s.recordListening = [](std::int32_t hotspotId, double seconds) {
    WDRColContentService::synColContentWithType(WDRColContentService::kTypeCommentary, hotspotId,
                                                fmt::format("{:f}", seconds));
  };
  s.addComment = [](const WDRComment& comment) { return WDRCommentService::addComment(comment); };
  s.addAddContent = [](const WDRAddContent& supplement) {
    return WDRAddContentService::addAddContent(supplement);
  };
  s.putInHouse = [](std::int32_t channelId, std::int32_t memberId) {
    return WDRHouseContentService::putInHouse(channelId, memberId).isFavourite;
  };
  s.isInHouse = [](std::int32_t channelId, std::int32_t memberId) {
    return WDRHouseContentService::isInHouse(channelId, memberId);
  };
  s.channelById = [](std::int32_t id) -> std::optional<WDRChannel> {
    auto found = WDRChannelDao().selectExisitedChannelWithChannelId(id, 1, 1);
    if (!found || found->empty()) return std::nullopt;
    return found->front();
  };
  s.travelSpotById = [](std::int32_t id) {
    return WDRTravelSpotService::requestTravelSpotByTravelSpotId(id);
  };
  s.travelLineById = [](std::int32_t id) {
    return WDRTravelLineService::requestTravelLineByTravelLineId(id);
  };
  s.travelLinesByKeyword = [](const std::string& keyword, std::int32_t cityId) {
    return WDRTravelLineDao().selectTravelLinesByKeyword(keyword, cityId);
  };
  s.hotspotById = [](std::int32_t id) { return WDRHotspotService::getHotspotById(id); };
  s.downloadFile = [](const std::string& url, const std::string& file, std::function<void(double)> progress) {
    return downloadCommentary(url, file, progress);
  };
  return s;
}

}  // namespace wandora
