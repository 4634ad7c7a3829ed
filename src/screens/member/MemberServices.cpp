#include "screens/member/MemberServices.h"

#include "server/WDRAppCache.h"

namespace wandora {

MemberServices MemberServices::defaults() {
  MemberServices s;
  s.login = [](const WDRMember& member) { return WDRMemberService::login(member); };
  s.regist = [](const WDRMember& member) { return WDRMemberService::regist(member); };
  s.getMemberById = [](std::int64_t id) { return WDRMemberService::getMemberById(id); };
  s.modifyInfo = [](const WDRMember& member) { return WDRMemberService::modifyInfo(member); };
  s.modifyPwd = [](const WDRMember& member, const std::string& newPassword) {
    return WDRMemberService::modifyPwd(member, newPassword);
  };
  s.changeCurrentMember = [](std::int64_t id) { WDRAppCache::changeCurrentMember(id); };
  return s;
}

}  // namespace wandora
