/*
 * Maps a travel spot between its SM_T_TRAVELSPOT columns and a server JSON object. fields() names
 * the columns for the generic mapping. dictionaryToTravelSpot() builds one spot from an object.
 */
#include "store/records/WDRTravelSpot.h"

namespace wandora {

std::span<const Field<WDRTravelSpot>> WDRTravelSpot::fields() {
  // The array is built once and shared by every call. The lists and their JSON text are left out
  // of it, so they are never stored.
  static const Field<WDRTravelSpot> kFields[] = {
      WDR_FIELD(WDRTravelSpot, travelSpotId),    WDR_FIELD(WDRTravelSpot, cityId),
      WDR_FIELD(WDRTravelSpot, travelSpotName),  WDR_FIELD(WDRTravelSpot, travelSpotIntro),
      WDR_FIELD(WDRTravelSpot, imgPath),         WDR_FIELD(WDRTravelSpot, audioPath),
      WDR_FIELD(WDRTravelSpot, isDownload),      WDR_FIELD(WDRTravelSpot, longitude),
      WDR_FIELD(WDRTravelSpot, latitude),        WDR_FIELD(WDRTravelSpot, mapLevel),
      WDR_FIELD(WDRTravelSpot, longitudeOffset), WDR_FIELD(WDRTravelSpot, latitudeOffset),
      WDR_FIELD(WDRTravelSpot, isRecommend),     WDR_FIELD(WDRTravelSpot, level),
      WDR_FIELD(WDRTravelSpot, distance),
  };
  return kFields;
}

std::optional<WDRTravelSpot> WDRTravelSpot::dictionaryToTravelSpot(
    const std::optional<json::Value>& dictionary) {
  // An empty object such as {} gives none, as a missing one does.
  if (!dictionary || !dictionary->isObject() || dictionary->size() == 0) return std::nullopt;
  const json::Value& d = *dictionary;
  WDRTravelSpot spot;
  // Server keys differ from the member names. An absent number keeps its default 0; isDownload and
  // distance are never read here.
  if (auto v = d.int32("id")) spot.travelSpotId = *v;
  if (auto v = d.int32("cityId")) spot.cityId = *v;
  spot.travelSpotName = d.string("spotName");
  spot.travelSpotIntro = d.string("spotIntro");
  spot.imgPath = d.string("thumnImg");
  spot.audioPath = d.string("spotAudio");
  // The arrays are kept as minified text, to be mapped into hotspotList and imgList later.
  if (auto list = d.get("hotspotSpotList")) spot.hotspotSpotListJson = list->toJson();
  if (auto list = d.get("imgList")) spot.imgListJson = list->toJson();
  if (auto v = d.number("longitude")) spot.longitude = *v;
  if (auto v = d.number("latitude")) spot.latitude = *v;
  if (auto v = d.int32("mapLevel")) spot.mapLevel = *v;
  if (auto v = d.number("longitudeOffset")) spot.longitudeOffset = *v;
  if (auto v = d.number("latitudeOffset")) spot.latitudeOffset = *v;
  if (auto v = d.int32("isRecommend")) spot.isRecommend = *v;
  if (auto v = d.string("level")) spot.level = *v;
  return spot;
}

}  // namespace wandora
