/*
 * Describes WDRActivity's stored fields for the generic table mapping and builds an activity from
 * a server JSON object, renaming the server's keys to the record's members.
 */
#include "store/records/WDRActivity.h"

#include "platform/Log.h"

namespace wandora {

std::span<const Field<WDRActivity>> WDRActivity::fields() {
  // Built once, on the first call; the static array outlives every returned span.
  static const Field<WDRActivity> kFields[] = {
      WDR_FIELD(WDRActivity, activityId),   WDR_FIELD(WDRActivity, cityId),
      WDR_FIELD(WDRActivity, name),         WDR_FIELD(WDRActivity, intro),
      WDR_FIELD(WDRActivity, imgPath),      WDR_FIELD(WDRActivity, prizeName),
      WDR_FIELD(WDRActivity, prizeImgPath), WDR_FIELD(WDRActivity, startDate),
      WDR_FIELD(WDRActivity, endDate),      WDR_FIELD(WDRActivity, sponsor),
      WDR_FIELD(WDRActivity, content),      WDR_FIELD(WDRActivity, count),
  };
  return kFields;
}

std::optional<WDRActivity> WDRActivity::dictionaryToActivity(const std::optional<json::Value>& dictionary) {
  if (!dictionary || !dictionary->isObject() || dictionary->size() == 0) {
    // Logged word for word as the log readers know it, travel-spot name included.
    platform::log().warn("warning:dictionaryToTravelSpot方法传入dictionary为空");
    return std::nullopt;
  }
  const json::Value& d = *dictionary;
  WDRActivity activity;
  // A missing id gives 0; a missing cityId keeps the default, which is also 0.
  activity.activityId = d.int32("id").value_or(0);
  if (auto v = d.int32("cityId")) activity.cityId = *v;
  // Server keys differ from member names: title fills name, subImg imgPath, prizeRemark prizeName.
  activity.name = d.string("title");
  activity.intro = d.string("intro");
  activity.imgPath = d.string("subImg");
  activity.prizeName = d.string("prizeRemark");
  activity.prizeImgPath = d.string("prizeImg");
  activity.startDate = d.string("startTime");
  activity.endDate = d.string("endTime");
  activity.sponsor = d.string("sponsor");
  // The prize count comes from getPrizeCount, and is 0 when absent.
  activity.count = d.int32("getPrizeCount").value_or(0);
  activity.content = d.string("content");
  return activity;
}

}  // namespace wandora
