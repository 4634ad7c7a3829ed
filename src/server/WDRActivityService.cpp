#include "server/WDRActivityService.h"

#include <cmath>
#include <cstdio>

#include "core/WDRSysConfig.h"
#include "platform/Log.h"
#include "server/WDRMemberSession.h"
#include "server/WDRServiceCall.h"
#include "store/dao/WDRActivityDao.h"

namespace wandora {
namespace {

bool allDigits(const std::string& text) {
  if (text.empty() || text.size() > 10) return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

}  // namespace

std::optional<std::string> WDRActivityService::downloadPage() {
  if (auto page = WDRSysConfig::getStringValue(kDownloadPageKey); page && !page->empty()) return page;
  if (auto site = WDRSysConfig::getWebSite(); site && !site->empty()) return *site + "download.html";
  return std::nullopt;
}

std::vector<WDRActivity> WDRActivityService::requestActivitiesByCityId(std::int32_t cityId) {
  WDRRequestParams params;
  params.add("cityId", std::int64_t{cityId});
  if (auto document = WDRServiceCall::postForObject(endpoints::kSigninAllActivity, params)) {
    std::vector<WDRActivity> activities;
    for (const auto& item : document->root().array("activityList")) {
      if (auto activity = WDRActivity::dictionaryToActivity(item)) activities.push_back(std::move(*activity));
    }
    if (!activities.empty()) {
      WDRActivityDao dao;
      dao.addActivityList(activities);
    }
  }
  WDRActivityDao dao;
  return dao.getActivitiesByCityId(cityId);
}

std::optional<WDRHotspot> WDRActivityService::activityHotspotFromJson(const json::Value& item) {
  if (!item.isObject() || item.size() == 0) return std::nullopt;
  WDRHotspot hotspot;
  hotspot.hotspotId = item.int32("id").value_or(0);
  hotspot.hotspotName = item.string("name");
  hotspot.intro = item.string("intro");
  if (auto v = item.number("longitude")) hotspot.longitude = *v;
  if (auto v = item.number("latitude")) hotspot.latitude = *v;
  hotspot.smaImg = item.string("smaImg");
  hotspot.isSigned = item.int32("isSigned").value_or(0);
  return hotspot;
}

std::optional<WDRHotspot> WDRActivityService::unsignedHotspotFromJson(const json::Value& item) {
  if (!item.isObject() || item.size() == 0) return std::nullopt;
  WDRHotspot hotspot;
  hotspot.hotspotId = item.int32("hotId").value_or(0);
  hotspot.hotspotName = item.string("hotName");
  hotspot.intro = item.string("hotIntro");
  if (auto v = item.number("hotLongitude")) hotspot.longitude = *v;
  if (auto v = item.number("hotLatitude")) hotspot.latitude = *v;
  hotspot.smaImg = item.string("hotThumbImg");
  return hotspot;
}

std::vector<WDRHotspot> WDRActivityService::requestHotspotsByActivityId(std::int32_t activityId,
                                                                        std::int32_t memberId) {
  std::vector<WDRHotspot> hotspots;
  WDRRequestParams params;
  params.add("memberId", std::int64_t{memberId}).add("activityId", std::int64_t{activityId});
  auto document = WDRServiceCall::postForObject(endpoints::kSigninViewHotspot, params);
  if (!document) return hotspots;
  for (const auto& item : document->root().array("hotspotList")) {
    if (auto hotspot = activityHotspotFromJson(item)) hotspots.push_back(std::move(*hotspot));
  }
  return hotspots;
}

std::vector<WDRHotspot> WDRActivityService::requestHotspotsByMemberId(std::int32_t memberId,
                                                                      std::int32_t cityId) {
  std::vector<WDRHotspot> hotspots;
  WDRRequestParams params;
  params.add("memberId", std::int64_t{memberId}).add("cityId", std::int64_t{cityId});
  auto document = WDRServiceCall::postForObject(endpoints::kSigninUnsigned, params);
  if (!document) return hotspots;
  for (const auto& item : document->root().array("unSingHots")) {
    if (auto hotspot = unsignedHotspotFromJson(item)) hotspots.push_back(std::move(*hotspot));
  }
  return hotspots;
}

std::string WDRActivityService::signByCode(const std::optional<std::string>& text,
                                           const std::optional<std::string>& memberId) {
  if (!text) return kSignFailed;
  auto equals = text->find('=');
  if (equals == std::string::npos || text->find('=', equals + 1) != std::string::npos) return kCodeInvalid;
  std::string prefix = text->substr(0, equals);
  std::string hotspotId = text->substr(equals + 1);
  auto page = downloadPage();
  if (!page || prefix != *page + "?id") return kCodeInvalid;
  // Only a hotspot identifier of digits is sent on.
  if (!allDigits(hotspotId)) return kCodeInvalid;
  if (!memberId || memberId->empty()) return kNotLoggedIn;

  WDRRequestParams params;
  params.add("hotspotId", std::string_view(hotspotId)).add("memberId", std::string_view(*memberId));
  auto document = WDRServiceCall::postForObject(endpoints::kSigninByCode, params);
  if (!document) return kNetworkFailed;
  return document->root().string("msg").value_or(kSignFailed);
}

std::string WDRActivityService::signByCode(const std::optional<std::string>& text) {
  return signByCode(text, WDRMemberSession::memberIdText());
}

std::optional<std::string> WDRActivityService::signInByLongitude(double longitude, double latitude,
                                                                 std::int64_t memberId) {
  WDRRequestParams params;
  params.addFixed("longitude", longitude).addFixed("latitude", latitude).add("memberId", memberId);
  auto document = WDRServiceCall::postForObject(endpoints::kSigninByGps, params);
  if (!document) return std::nullopt;
  return document->root().string("msg").value_or("");
}

std::string WDRActivityService::signInByPosition(double longitude, double latitude, std::int64_t memberId) {
  if (!isValidPosition(longitude, latitude)) return kLocateFailed;
  return signInByLongitude(longitude, latitude, memberId).value_or("");
}

std::optional<std::string> WDRActivityService::getPrizeNumberByActivityid(std::int32_t activityId,
                                                                          std::int32_t memberId) {
  WDRRequestParams params;
  params.add("activityId", std::int64_t{activityId}).add("memberId", std::int64_t{memberId});
  auto document = WDRServiceCall::postForObject(endpoints::kSigninPrizeNumber, params);
  if (!document) return std::nullopt;
  return document->root().string("prizeCode");
}

bool WDRActivityService::isValidPosition(double longitude, double latitude) {
  if (longitude == 0.0 && latitude == 0.0) return false;
  if (!std::isfinite(longitude) || !std::isfinite(latitude)) return false;
  return std::trunc(std::fabs(longitude)) <= 180.0 && std::trunc(std::fabs(latitude)) <= 90.0;
}

std::string WDRActivityService::distanceText(double metres) {
  if (!(metres > 0.0)) return "";
  char buffer[32];
  if (metres > 100000.0) return ">100km";
  if (metres > 1000.0) {
    std::snprintf(buffer, sizeof buffer, "%.2fkm", metres / 1000.0);
  } else {
    std::snprintf(buffer, sizeof buffer, "%.2fm", metres);
  }
  return buffer;
}

}  // namespace wandora
