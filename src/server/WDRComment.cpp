/*
 * Builds a comment from one JSON object of the member's comment list; absent numbers default to 0,
 * absent texts stay absent, and the city and member receive only the fields listed.
 */
#include "server/WDRComment.h"

namespace wandora {

std::optional<WDRComment> WDRComment::fromJson(const json::Value& item) {
  // A non-object or an object without members gives none, and callers skip it.
  if (!item.isObject() || item.size() == 0) return std::nullopt;
  WDRComment comment;
  comment.commentId = item.int32("id").value_or(0);
  comment.content = item.string("content");
  comment.evaLevel = item.int32("evaLevel").value_or(0);
  comment.isAudit = item.string("isAudit");
  comment.createDateStr = item.string("createDateStr");
  comment.member.mobile = item.string("memberMobile");
  comment.member.loginName = item.string("loginName");
  comment.member.memberName = item.string("memberName");
  comment.commentType = item.int32("commentType").value_or(0);
  comment.targetId = item.int32("targetId").value_or(0);
  comment.city.cityName = item.string("cityName");
  comment.targetName = item.string("targetName");
  return comment;
}

}  // namespace wandora
