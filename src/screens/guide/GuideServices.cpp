#include "screens/guide/GuideServices.h"

#include "core/WDRImageCache.h"
#include "server/WDRAppCache.h"
#include "server/WDRColContentService.h"
#include "server/WDRCommentService.h"
#include "server/WDRSpecMesService.h"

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
  s.recordContentView = [](int type, std::int32_t objId) {
    WDRColContentService::synColContentWithType(type, objId, std::nullopt);
  };
  return s;
}

}  // namespace wandora
