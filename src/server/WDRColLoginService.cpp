#include "server/WDRColLoginService.h"

#include <random>

#include "core/Json.h"
#include "core/WDRSysConfig.h"
#include "platform/Context.h"
#include "server/WDRHttpAPI.h"
#include "server/WDRStatTime.h"

namespace wandora {

std::string WDRColLoginService::makeLaunchToken(std::chrono::system_clock::time_point when,
                                                std::uint32_t random) {
  return WDRStatTime::compact(when) + std::to_string(1000000 + random % 8999999);
}

std::string WDRColLoginService::makeLaunchToken(std::chrono::system_clock::time_point when) {
  static thread_local std::mt19937 generator{std::random_device{}()};
  return makeLaunchToken(when, static_cast<std::uint32_t>(generator()));
}

WDRColLogin WDRColLoginService::makeLaunchRecord(std::int32_t memberId,
                                                 std::chrono::system_clock::time_point when) {
  WDRColLogin record;
  record.memberId = memberId;
  record.createDateStr = WDRStatTime::dateTime(when);
  if (auto device = platform::ctx().device) record.imsi = device->identifier();
  record.version = WDRSysConfig::getVersion();
  record.isSync = 0;
  try {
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
  if (record.memberId != 0) params.add("info.memberId", record.memberId);
  return params;
}

bool WDRColLoginService::put(const WDRColLogin& record) {
  auto url = WDRHttpAPI::urlFor(endpoints::kLoginInfoRecord);
  if (!url) return false;
  auto answer = WDRHttpAPI::postRequest(*url, putParams(record));
  if (!answer) return false;
  auto document = json::Document::parse(*answer);
  if (!document) return false;
  return document->root().boolean("result").value_or(false);
}

}  // namespace wandora
