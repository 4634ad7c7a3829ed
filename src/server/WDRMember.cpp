/*
 * Builds a member from an answer's object. A missing, non-object or empty object gives the default
 * empty member, and a missing id gives 0.
 */
#include "server/WDRMember.h"

namespace wandora {

WDRMember WDRMember::fromJson(const std::optional<json::Value>& object) {
  WDRMember member;
  if (!object || !object->isObject() || object->size() == 0) return member;
  const json::Value& m = *object;
  member.memberId = m.int32("id").value_or(0);
  member.loginName = m.string("loginName");
  member.email = m.string("email");
  member.qq = m.string("qq");
  member.shotName = m.string("shotName");
  member.memberName = m.string("memberName");
  member.mobile = m.string("mobile");
  return member;
}

}  // namespace wandora
