/*
 * Lists a travel line's stored columns and builds a line from a server JSON object, marking it
 * published and valid.
 */
#include "store/records/WDRTravelLine.h"

namespace wandora {

std::span<const Field<WDRTravelLine>> WDRTravelLine::fields() {
  static const Field<WDRTravelLine> kFields[] = {
      WDR_FIELD(WDRTravelLine, travelLineId), WDR_FIELD(WDRTravelLine, cityId),
      WDR_FIELD(WDRTravelLine, lineName),     WDR_FIELD(WDRTravelLine, lineIntro),
      WDR_FIELD(WDRTravelLine, smaImg),       WDR_FIELD(WDRTravelLine, attention),
      WDR_FIELD(WDRTravelLine, days),         WDR_FIELD(WDRTravelLine, travelService),
      WDR_FIELD(WDRTravelLine, linePrice),    WDR_FIELD(WDRTravelLine, isDownload),
      WDR_FIELD(WDRTravelLine, isPublish),    WDR_FIELD(WDRTravelLine, isValid),
  };
  return kFields;
}

std::optional<WDRTravelLine> WDRTravelLine::dictionaryToTravelLine(
    const std::optional<json::Value>& dictionary) {
  // A missing value, a non-object or an empty object gives no line.
  if (!dictionary || !dictionary->isObject() || dictionary->size() == 0) return std::nullopt;
  const json::Value& d = *dictionary;
  WDRTravelLine line;
  // Absent integer keys become 0, e.g. {"id":7} gives travelLineId 7 with cityId and days 0.
  line.travelLineId = d.int32("id").value_or(0);
  line.cityId = d.int32("cityId").value_or(0);
  line.lineName = d.string("lineName");
  line.lineIntro = d.string("intro");
  // Server keys differ from member names: intro fills lineIntro and lineDes fills attention.
  line.attention = d.string("lineDes");
  line.days = d.int32("days").value_or(0);
  line.travelService = d.string("travelService");
  line.linePrice = d.string("linePrice");
  // The hotspot map is kept as JSON text, not a listed column.
  if (auto map = d.get("hotspotLineMap")) line.hotspotLineMapJson = map->toJson();
  line.isPublish = 1;
  line.isValid = 1;
  return line;
}

}  // namespace wandora
