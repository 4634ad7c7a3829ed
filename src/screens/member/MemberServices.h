#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "server/WDRMember.h"
#include "server/WDRMemberService.h"
#include "server/microblog/WDRMicroblogResult.h"

namespace wandora {

// The calls the member screens make into the member service and the
// session. Each one blocks (a server call), so the screens run them on a
// worker. A missing answer means the server did not answer.
struct MemberServices {
  static MemberServices defaults();

  std::function<std::optional<WDRMemberAnswer>(const WDRMember&)> login;
  std::function<std::optional<WDRMemberAnswer>(const WDRMember&)> regist;
  std::function<WDRMember(std::int64_t memberId)> getMemberById;
  std::function<std::optional<WDRMemberAnswer>(const WDRMember&)> modifyInfo;
  std::function<std::optional<WDRMemberAnswer>(const WDRMember&, const std::string& newPassword)> modifyPwd;
  // Stores the member as the logged-in one and fetches his record.
  std::function<void(std::int64_t memberId)> changeCurrentMember;

  // Log-in with a microblog account: the guide member linked to the account
  // (type 1 Sina, 2 Tencent), his identifier as text, none when the server
  // names none.
  std::function<std::optional<std::string>(const WDRWeiboAccount&, int type)> weiboLogin;
  // The profile of the Sina account just authorised (identifier, screen
  // name, picture); a failure carries the service's error code.
  std::function<WDRMicroblogResult(WDRWeiboAccount* account)> sinaAccount;
  // The Tencent account of the kept token; none without a token or answer.
  std::function<std::optional<WDRWeiboAccount>()> tencentAccount;
};

}  // namespace wandora
