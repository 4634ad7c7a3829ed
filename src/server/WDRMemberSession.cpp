#include "server/WDRMemberSession.h"

#include <cstdlib>

#include "core/Json.h"
#include "server/WDRAppCache.h"

namespace wandora {

std::optional<std::string> WDRMemberSession::memberIdText() {
  return WDRAppCache::getStoreCacheValue(WDRAppCache::kStoreMemberIdKey);
}

std::int32_t WDRMemberSession::memberId() {
  auto text = memberIdText();
  if (!text) return 0;
  return json::narrow(std::strtoll(text->c_str(), nullptr, 10));
}

std::optional<WDRMember> WDRMemberSession::member() {
  const std::int32_t id = memberId();
  if (id == 0) return std::nullopt;
  WDRMember member;
  member.memberId = id;
  return member;
}

}  // namespace wandora
