#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "store/records/WDRActivity.h"
#include "store/records/WDRHotspot.h"

namespace wandora {

// Check-in activities of a city: the activities, their spots, sign-in by QR
// code or by position, and the prize serial number. Blocking calls.
class WDRActivityService {
 public:
  static constexpr const char* kSignFailed = "签到失败";
  static constexpr const char* kCodeInvalid = "二维码无效";
  static constexpr const char* kNotLoggedIn = "尚未登录会员帐号";
  static constexpr const char* kNetworkFailed = "网络连接错误,签到失败";
  static constexpr const char* kLocateFailed = "定位失败，请重试。";
  // Configuration key of the download-page address QR codes begin with; by
  // default the page "download.html" of the "Web site" base.
  static constexpr const char* kDownloadPageKey = "Download page";
  static std::optional<std::string> downloadPage();

  // Stores a non-empty answer list, then returns the stored activities of
  // the city (also when the server did not answer).
  static std::vector<WDRActivity> requestActivitiesByCityId(std::int32_t cityId);
  // The activity's spots with the member's sign-in mark.
  static std::vector<WDRHotspot> requestHotspotsByActivityId(std::int32_t activityId, std::int32_t memberId);
  // The city's spots the member has not signed yet.
  static std::vector<WDRHotspot> requestHotspotsByMemberId(std::int32_t memberId, std::int32_t cityId);

  // Signs in with the text of a scanned code for the member whose identifier
  // text is given (none or empty: nobody logged in); the message to show.
  // The text must be "<download page>?id=<digits>"; anything else is refused
  // without a request.
  static std::string signByCode(const std::optional<std::string>& text,
                                const std::optional<std::string>& memberId);
  // The same for the session's member.
  static std::string signByCode(const std::optional<std::string>& text);

  // The server's message for a sign-in at the position; none without an answer.
  static std::optional<std::string> signInByLongitude(double longitude, double latitude,
                                                      std::int64_t memberId);
  // The message of a sign-in by position: refused before any request when the
  // position is not valid; an empty message without an answer.
  static std::string signInByPosition(double longitude, double latitude, std::int64_t memberId);

  static std::optional<std::string> getPrizeNumberByActivityid(std::int32_t activityId,
                                                               std::int32_t memberId);

  // A position is valid unless it is (0, 0) or outside the degree ranges
  // (judged on the whole-number parts).
  static bool isValidPosition(double longitude, double latitude);
  // Distance text of a spot: "" for 0 or less, "%.2fm" up to 1000 m,
  // "%.2fkm" above, ">100km" above 100 km.
  static std::string distanceText(double metres);

  // The spot records of the two server lists.
  static std::optional<WDRHotspot> activityHotspotFromJson(const json::Value& item);
  static std::optional<WDRHotspot> unsignedHotspotFromJson(const json::Value& item);
};

}  // namespace wandora
