#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "server/WDRMember.h"
#include "store/records/WDRCity.h"

namespace wandora {

// A member's comment with star rating on a guide note (type 1) or a hotspot
// (type 2). Not stored; built from answers and by the content screens.
struct WDRComment {
  static constexpr std::int32_t kTypeNote = 1;
  static constexpr std::int32_t kTypeHotspot = 2;

  std::int32_t commentId = 0;
  std::int32_t targetId = 0;
  std::optional<std::string> content;
  WDRMember member;  // from answers only mobile, loginName and memberName
  std::int32_t commentType = 0;
  std::int32_t evaLevel = 0;           // 0 to 5 stars
  std::optional<std::string> isAudit;  // review flag; new comments send 0
  std::optional<std::string> createDateStr;
  WDRCity city;  // only cityName is filled
  std::optional<std::string> targetName;

  // A new comment of a member, as the content screens send it (not audited).
  static WDRComment written(const WDRMember& member, std::string content, std::int32_t stars,
                            std::int32_t targetId, std::int32_t commentType) {
    WDRComment comment;
    comment.member = member;
    comment.content = std::move(content);
    comment.evaLevel = stars;
    comment.targetId = targetId;
    comment.commentType = commentType;
    comment.isAudit.emplace(1, '0');  // (assigning "0" trips a false -Wrestrict of GCC 12)
    return comment;
  }

  // One item of the member's comment list; none for a missing or empty item.
  static std::optional<WDRComment> fromJson(const json::Value& item);
};

}  // namespace wandora
