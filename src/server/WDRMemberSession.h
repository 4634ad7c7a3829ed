#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "server/WDRMember.h"

namespace wandora {

// The logged-in member as the member-side services need it: the identifier
// stored in the session ("STORE_MEMBER_ID_KEY"), without asking the server.
class WDRMemberSession {
 public:
  // The stored identifier text; none when nobody is logged in.
  static std::optional<std::string> memberIdText();
  // The identifier as a number; 0 when nobody is logged in.
  static std::int32_t memberId();
  // The logged-in member holding only his identifier (all that comments and
  // supplements send), without asking the server for his record; none when
  // nobody is logged in.
  static std::optional<WDRMember> member();
};

}  // namespace wandora
