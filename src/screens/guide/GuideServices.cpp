#include "screens/guide/GuideServices.h"

#include "server/WDRAppCache.h"
#include "server/WDRColContentService.h"
#include "server/WDRSpecMesService.h"

namespace wandora {

GuideServices GuideServices::defaults() {
  GuideServices s;
  s.currentCity = [] { return WDRAppCache::getCurrentCity(); };
  s.currentCityWeather = [] { return WDRAppCache::getCurrentCityWeather(); };
  s.specMesList = [](std::int32_t cityId) { return WDRSpecMesService::getList(cityId); };
  s.specMes = [](std::int32_t id) { return WDRSpecMesService::getSpecMes(id); };
  s.recordContentView = [](int type, std::int32_t objId) {
    WDRColContentService::synColContentWithType(type, objId, std::nullopt);
  };
  return s;
}

}  // namespace wandora
