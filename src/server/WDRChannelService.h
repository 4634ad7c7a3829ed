#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "store/records/WDRChannel.h"

namespace wandora {

// The channel tree and the server-ordered channel lists. Every operation
// blocks on the server; call it from a worker.
class WDRChannelService {
 public:
  static constexpr const char* kCacheKeyTags = "CACHE_KEY_TAGS";

  // Refreshes the stored tree under parentId incrementally (sycDate).
  static void requestChannelList(std::int32_t cityId, std::int32_t parentId);
  static std::vector<WDRChannel> requestChannelListByMoodsWithParentId(std::int32_t parentId);
  static std::vector<WDRChannel> requestChannelListByScoreWithParentId(std::int32_t parentId);
  static std::vector<WDRChannel> requestChannelListByCityId(std::int32_t cityId, const std::string& keyword);
  static std::vector<WDRChannel> requestCommentChannelListByCityId(std::int32_t cityId);
};

}  // namespace wandora
