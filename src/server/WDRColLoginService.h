#pragma once

#include <chrono>
#include <cstdint>
#include <string>

#include <optional>

#include "platform/Location.h"
#include "server/WDRRequestParams.h"
#include "store/records/WDRColLogin.h"

namespace wandora {

// Launch statistics.
class WDRColLoginService {
 public:
  static constexpr int kMobileType = 2;
  // The launch token of this run in the memory cache of the session.
  static constexpr const char* kCacheKeyLoginId = "CACHE_KEY_LOGIN_ID";

  // Builds and stores this launch's record (member when one is logged in,
  // position as "%f" texts when a position is given) and publishes its token
  // under "CACHE_KEY_LOGIN_ID".
  static void loginCount(const std::optional<platform::Location>& position);
  // Uploads every launch record not yet sent and marks each one that the
  // server took; the others stay for the next launch. Returns how many were sent.
  static int uploadNoSyncLogins();

  // The launch token: "yyyyMMddHHmmss" of the launch time followed by
  // 1000000 + (random modulo 8999999), always seven digits (21 characters).
  static std::string makeLaunchToken(std::chrono::system_clock::time_point when, std::uint32_t random);
  static std::string makeLaunchToken(std::chrono::system_clock::time_point when);

  // The launch record of this run, not yet stored: member id (0 without a
  // member), time, device identifier, bundle version, market number from
  // "Application  market", not synchronised, and its token.
  static WDRColLogin makeLaunchRecord(std::int32_t memberId, std::chrono::system_clock::time_point when);

  // The parameters that upload one launch record; absent texts as "(null)",
  // "info.memberId" only for a non-zero member.
  static WDRRequestParams putParams(const WDRColLogin& record);
  // Uploads one launch record; the answer's "result" read as a boolean.
  static bool put(const WDRColLogin& record);
};

}  // namespace wandora
