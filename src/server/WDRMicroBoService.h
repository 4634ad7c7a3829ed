#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "server/WDRGambit.h"

namespace wandora {

// Topics around shares: which topic the guide server runs for a content, and
// the report of a share made with it. Blocking calls for worker threads.
class WDRMicroBoService {
 public:
  static constexpr int kKindHotspot = 2;
  static constexpr int kKindNote = 3;
  static constexpr int kTypeSina = 1;
  static constexpr int kTypeTencent = 2;
  static constexpr int kTypeNetEase = 3;

  // The topic for a content (kind 2 hotspot, 3 note). Its token is already
  // the MD5 of the server's "beforeMd". Identifier 0 without an answer or
  // without a "gambitId".
  static WDRGambit getGambitsWithCityId(std::int64_t cityId, int kind, std::int64_t objectId);

  // Reports a share; the answer's "status" as text, none without an answer.
  // A status other than "0" allows the share.
  static std::optional<std::string> syncMicroBoGambitsWithGid(std::int64_t gambitId,
                                                              const std::optional<std::string>& weiboId,
                                                              int weiboType, const std::string& shareContent,
                                                              const std::string& token);
  static bool allowsShare(const std::optional<std::string>& status) { return status && *status != "0"; }
};

}  // namespace wandora
