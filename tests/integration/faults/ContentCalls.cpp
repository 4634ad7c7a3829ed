// The guide content calls of the fault matrix.
#include "ServiceCalls.h"
#include "server/WDRChannelService.h"
#include "server/WDRCityService.h"
#include "server/WDRHotspotService.h"
#include "server/WDRNoteService.h"
#include "server/WDRSpecMesService.h"
#include "server/WDRTravelLineService.h"
#include "server/WDRTravelSpotService.h"
#include "store/dao/WDRChannelDao.h"

namespace wandora::faults {

// Builds the table once, on the first call, as a function-local static. Each lambda runs one call
// and returns true when its result is empty; the last field is true only for calls whose answer is
// a single record, which may still arrive when lists are null.
const std::vector<ServiceCall>& contentCalls() {
  static const std::vector<ServiceCall> all = {
      {"city list", "city!jsonList", [] { return WDRCityService::getAllCitys().empty(); }, false},
      {"cities by update", "city!jsonList", [] { return WDRCityService::getCitysByUpdate().empty(); }, false},
      {"city weather", "weather!", [] { return !WDRCityService::getCityWeather(261); }, true},
      {"hotspots of a city", "hotspot!", [] { return WDRHotspotService::getHotspotsByCity(261).empty(); },
       false},
      {"hotspot by id", "hotspot!", [] { return !WDRHotspotService::getHotspotById(1002); }, true},
      {"hotspots nearby", "hotspot_search!",
       [] {
         // The same coordinates as the journey test; the other arguments are passed as they stand.
         auto found = WDRHotspotService::GetFaceHotspotWithlat(30.2596f, 120.1532f, "1,3", 5);
         // No result and an empty list both count as empty.
         return !found || found->empty();
       },
       false},
      {"channel tree", "channel!",
       [] {
         // The return value is ignored: emptiness is judged by what this call left in the store,
         // read back through WDRChannelDao.
         WDRChannelService::requestChannelList(261, 0);
         return WDRChannelDao().searchChannelsByParentId(0, 1, 261, 1).empty();
       },
       false},
      {"note", "note!", [] { return !WDRNoteService::getNoteById(502); }, true},
      {"travel line", "travel_line!",
       [] { return !WDRTravelLineService::requestTravelLineByTravelLineId(701); }, true},
      {"travel spot", "travel_spot!",
       [] { return !WDRTravelSpotService::requestTravelSpotByTravelSpotId(801); }, true},
      {"special messages", "spec_mes!",
       [] {
         auto list = WDRSpecMesService::getList(261);
         return !list || list->empty();
       },
       false},
  };
  // The static outlives every caller, so the returned reference stays valid.
  return all;
}

}  // namespace wandora::faults
