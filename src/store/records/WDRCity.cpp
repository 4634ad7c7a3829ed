/*
 * Persists a city's catalogue fields and gathers its transient note types, each added once into
 * both the ordered array and the map by identifier.
 */
#include "store/records/WDRCity.h"

namespace wandora {

std::span<const Field<WDRCity>> WDRCity::fields() {
  // Built once; localImgPath, distance and the collections are left out, so they are never stored.
  static const Field<WDRCity> kFields[] = {
      WDR_FIELD(WDRCity, cityId),      WDR_FIELD(WDRCity, cityCode),    WDR_FIELD(WDRCity, cityName),
      WDR_FIELD(WDRCity, isDownload),  WDR_FIELD(WDRCity, description), WDR_FIELD(WDRCity, pinyin),
      WDR_FIELD(WDRCity, weatherCity), WDR_FIELD(WDRCity, thumbImg),    WDR_FIELD(WDRCity, longitude),
      WDR_FIELD(WDRCity, latitude),    WDR_FIELD(WDRCity, tags),        WDR_FIELD(WDRCity, isRecome),
      WDR_FIELD(WDRCity, isPub),       WDR_FIELD(WDRCity, valid),       WDR_FIELD(WDRCity, historyDate),
      WDR_FIELD(WDRCity, intro),
  };
  return kFields;
}

void WDRCity::addNoteType(const WDRNoteType& noteType) {
  addNoteType(std::make_shared<WDRNoteType>(noteType));
}

void WDRCity::addNoteType(std::shared_ptr<WDRNoteType> noteType) {
  if (!noteType) return;
  // Key is the decimal identifier (42 -> "42"); a repeated identifier replaces the map entry while
  // the array keeps both.
  noteTypes[std::to_string(noteType->noteTypeId)] = noteType;
  noteTypeArray.push_back(std::move(noteType));
}

double WDRCity::getDistance(const platform::Location& position) {
  distance = platform::geodesicDistance(latitude, longitude, position.latitude, position.longitude);
  return distance;
}

}  // namespace wandora
