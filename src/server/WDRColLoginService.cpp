/*
 * Builds one launch record per run, stores it locally and publishes its token in the session
 * cache, where content-view rows pick it up as their loginId. loginCount therefore has to run
 * before views are recorded. uploadNoSyncLogins posts each pending record through put as form
 * parameters built by putParams and marks only the records the server accepted.
 */
#include "server/WDRColLoginService.h"

#include <cstdio>
#include <random>

#include "core/Json.h"
#include "core/WDRSysConfig.h"
#include "platform/Context.h"
#include "platform/Log.h"
#include "server/WDRAppCache.h"
#include "server/WDRHttpAPI.h"
#include "server/WDRStatTime.h"
#include "store/dao/WDRColLoginDao.h"

namespace wandora {

std::string WDRColLoginService::makeLaunchToken(std::chrono::system_clock::time_point when,
                                                std::uint32_t random) {
  // random % 8999999 lies in 0..8999998, so the suffix is 1000000..9999998; e.g. random 12345678
  // gives 12345678 - 8999999 = 3345679, plus 1000000 = 4345679.
  return WDRStatTime::compact(when) + std::to_string(1000000 + random % 8999999);
}

std::string WDRColLoginService::makeLaunchToken(std::chrono::system_clock::time_point when) {
  // One generator per thread, seeded once from random_device, so calls need no lock.
  static thread_local std::mt19937 generator{std::random_device{}()};
  return makeLaunchToken(when, static_cast<std::uint32_t>(generator()));
}

WDRColLogin WDRColLoginService::makeLaunchRecord(std::int32_t memberId,
                                                 std::chrono::system_clock::time_point when) {
  WDRColLogin record;
  record.memberId = memberId;
  record.createDateStr = WDRStatTime::dateTime(when);
  // Without a device the identifier stays unset.
  if (auto device = platform::ctx().device) record.imsi = device->identifier();
  record.version = WDRSysConfig::getVersion();
  record.isSync = 0;
  try {
    // An absent market reads as "0"; non-numeric or out-of-range text makes stoi throw, which is
    // caught and gives 0.
    record.market = std::stoi(WDRSysConfig::getAppMarket().value_or("0"));
  } catch (const std::exception&) {
    record.market = 0;
  }
  record.tokenId = makeLaunchToken(when);
  return record;
}

WDRRequestParams WDRColLoginService::putParams(const WDRColLogin& record) {
  WDRRequestParams params;
  params.add("info.imsi", record.imsi)
      .add("info.latitude", record.latitude)
      .add("info.longitude", record.longitude)
      .add("info.ver", record.version)
      .add("info.type", kMobileType)
      .add("info.tokenId", record.tokenId)
      .add("info.market", record.market);
  // A member id of 0 means no member, and the parameter is then left out.
  if (record.memberId != 0) params.add("info.memberId", record.memberId);
  return params;
}

void WDRColLoginService::loginCount(const std::optional<platform::Location>& position) {
  std::int32_t memberId = 0;
  if (WDRAppCache::getIsLogin()) {
    try {
      // An absent stored id reads as "0"; text that stoll cannot parse throws and leaves 0.
      memberId = json::narrow(
          std::stoll(WDRAppCache::getStoreCacheValue(WDRAppCache::kStoreMemberIdKey).value_or("0")));
    } catch (const std::exception&) {
      memberId = 0;
    }
  }
  auto record = makeLaunchRecord(memberId, WDRStatTime::now());
  if (position) {
    // snprintf never writes past the 64 bytes; "%f" prints six decimals, e.g. 116.397128.
    char text[64];
    std::snprintf(text, sizeof text, "%f", position->longitude);
    record.longitude = text;
    std::snprintf(text, sizeof text, "%f", position->latitude);
    record.latitude = text;
  }
  WDRColLoginDao().insert(record);
  // tokenId is always set by makeLaunchRecord, so the dereference has a value.
  WDRAppCache::setCacheValue(*record.tokenId, kCacheKeyLoginId);
}

int WDRColLoginService::uploadNoSyncLogins() {
  auto pending = WDRColLoginDao().getNoSyncColLogins();
  platform::log().info("未同步的login统计数量:{}", pending.size());
  int sent = 0;
  for (auto& record : pending) {
    // A failed upload leaves the record unsynchronised and moves on to the next one.
    if (!put(record)) continue;
    record.isSync = 1;
    // Each accepted record is marked at once, so a later failure does not undo earlier marks.
    WDRColLoginDao().update(record);
    ++sent;
  }
  return sent;
}

bool WDRColLoginService::put(const WDRColLogin& record) {
  auto url = WDRHttpAPI::urlFor(endpoints::kLoginInfoRecord);
  if (!url) return false;
  auto answer = WDRHttpAPI::postRequest(*url, putParams(record));
  if (!answer) return false;
  auto document = json::Document::parse(*answer);
  if (!document) return false;
  // A missing "result" counts as failure.
  return document->root().boolean("result").value_or(false);
}

}  // namespace wandora
