#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace wandora {

// The logged-in member as the member-side services need it: the identifier
// stored in the session ("STORE_MEMBER_ID_KEY"), without asking the server.
class WDRMemberSession {
 public:
  // The stored identifier text; none when nobody is logged in.
  static std::optional<std::string> memberIdText();
  // The identifier as a number; 0 when nobody is logged in.
  static std::int32_t memberId();
};

}  // namespace wandora
