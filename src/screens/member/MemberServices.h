#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "server/WDRMember.h"
#include "server/WDRMemberService.h"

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
};

}  // namespace wandora
