#pragma once

#include <cstdint>
#include <optional>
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

  // Records one view (token of this run, count 1, audio time as given, now)
  // and uploads every pending view. False when the upload failed; the views
  // then stay for the next upload.
  static bool synColContentWithType(int type, std::int32_t objId,
                                    const std::optional<std::string>& audioTime);
  // Uploads the pending views: one uploader at a time reads them, posts
  // exactly those rows and, when the server took them, deletes exactly
  // those rows, so a view recorded meanwhile is neither lost nor sent twice.
  static bool submitCount();

  // The upload list of pending views, in row order:
  // [{"id":..,"tokenId":"..","objId":..,"type":..,"count":..,"audio_time":"..","mobileType":2},...]
  // An absent text is written as (null); no rows give "[]".
  static std::string jsonList(const std::vector<WDRColContent>& rows);
  // Posts exactly these rows; the answer's "result" read as a boolean.
  static bool submitRows(const std::vector<WDRColContent>& rows);
};

}  // namespace wandora
