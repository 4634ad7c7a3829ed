#include "screens/member/MemberServices.h"

#include "server/WDRAppCache.h"
#include "server/microblog/WDRMicroblogTokens.h"
#include "server/microblog/WDRSinaWeibo.h"
#include "server/microblog/WDRTencentWeibo.h"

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
  s.weiboLogin = [](const WDRWeiboAccount& account, int type) {
    return WDRMemberService::weiboLogin(account, type);
  };
  s.sinaAccount = [](WDRWeiboAccount* account) {
    WDRSinaWeibo sina;
    WDRSinaWeibo::User user;
    auto result = sina.userShow(sina.userID(), &user);
    if (result.ok && account) *account = WDRWeiboAccount{user.id, user.screenName, user.profileImageUrl};
    return result;
  };
  s.tencentAccount = []() -> std::optional<WDRWeiboAccount> {
    auto kept = WDRMicroblogTokens::tencent();
    if (!kept) return std::nullopt;
    auto user = WDRTencentWeibo().userInfo(*kept);
    if (!user) return std::nullopt;
    return WDRWeiboAccount{user->openid, user->nick, user->head};
  };
  return s;
}

}  // namespace wandora
