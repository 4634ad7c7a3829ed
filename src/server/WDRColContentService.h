#pragma once

#include <string>
#include <vector>

#include "store/records/WDRColContent.h"

namespace wandora {

// Content-view statistics.
class WDRColContentService {
 public:
  static constexpr int kTypeCommentary = 2;
  static constexpr int kTypeHotspot = 3;
  static constexpr int kTypeSpecialMessage = 5;

  // The upload list of pending views, in row order:
  // [{"id":..,"tokenId":"..","objId":..,"type":..,"count":..,"audio_time":"..","mobileType":2},...]
  // An absent text is written as (null); no rows give "[]".
  static std::string jsonList(const std::vector<WDRColContent>& rows);
  // Posts exactly these rows; the answer's "result" read as a boolean.
  static bool submitRows(const std::vector<WDRColContent>& rows);
};

}  // namespace wandora
