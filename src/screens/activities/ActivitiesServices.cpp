/*
 * Builds the default set of service calls, each a lambda that passes its arguments unchanged to
 * the activity service, the hotspot service or the location functions.
 */
#include "screens/activities/ActivitiesServices.h"

#include "geo/WDRLocationFunctions.h"
#include "server/WDRActivityService.h"
#include "server/WDRHotspotService.h"

namespace wandora {

ActivitiesServices ActivitiesServices::defaults() {
  // Each member starts as an empty function and is set below; a caller may replace any one of them
  // and keep the rest.
  ActivitiesServices s;
  s.signByCode = [](const std::optional<std::string>& code) { return WDRActivityService::signByCode(code); };
  s.signByPosition = [](double longitude, double latitude, std::int64_t memberId) {
    return WDRActivityService::signInByPosition(longitude, latitude, memberId);
  };
  s.hotspotById = [](std::int32_t hotspotId) { return WDRHotspotService::getHotspotById(hotspotId); };
  s.cityPosition = [](const std::string& cityName) {
    return WDRLocationFunctions::getCityLoactionByName(cityName);
  };
  return s;
}

}  // namespace wandora
