#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/Json.h"

namespace wandora {

// A member of the guide's web site; built from server answers and by the
// member screens, never stored in the database. The password is only carried
// into requests: it is never logged or written anywhere.
struct WDRMember {
  std::int32_t memberId = 0;
  std::optional<std::string> memberName;
  std::optional<std::string> loginName;
  std::optional<std::string> password;
  std::optional<std::string> mobile;
  std::optional<std::string> email;
  std::optional<std::string> imsi;
  std::optional<std::string> qq;
  std::optional<std::string> shotName;

  // The member of an answer's `member` object: `id`, `loginName`, `email`,
  // `qq`, `shotName`, `memberName`, `mobile`. An empty member for none or an
  // empty object.
  static WDRMember fromJson(const std::optional<json::Value>& object);

  bool empty() const {
    return memberId == 0 && !memberName && !loginName && !mobile && !email && !qq && !shotName;
  }
};

}  // namespace wandora
