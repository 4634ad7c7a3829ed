#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "server/WDRMember.h"

namespace wandora {

// The status answer of the member calls.
struct WDRMemberAnswer {
  bool success = false;                // `result` is 1 / true
  std::optional<std::string> message;  // `message`, the text to show
  std::int32_t memberId = 0;           // `member`.`id` (log-in)
  std::int32_t id = 0;                 // top-level `id` (registration, combined screen)
};

// A microblog account to log in with: the account's identifier at the
// microblog service, its screen name and picture address.
struct WDRWeiboAccount {
  std::optional<std::string> id;
  std::optional<std::string> shotName;
  std::optional<std::string> photo;
};

// Log-in, registration, profile and password of a member at the guide server.
// Every call blocks on the gateway; none of them runs on the interface thread.
// None is returned when the server did not answer (or not with JSON).
class WDRMemberService {
 public:
  static constexpr int kWeiboTypeSina = 1;
  static constexpr int kWeiboTypeTencent = 2;

  // Sends mobile, password and imsi (an absent imsi travels as "(null)").
  static std::optional<WDRMemberAnswer> login(const WDRMember& member);
  static std::optional<WDRMemberAnswer> regist(const WDRMember& member);
  // Always a record: empty (identifier 0, no texts) when the server has none.
  static WDRMember getMemberById(std::int64_t memberId);
  static std::optional<WDRMemberAnswer> modifyInfo(const WDRMember& member);
  // `member` holds the identifier and the old password.
  static std::optional<WDRMemberAnswer> modifyPwd(const WDRMember& member, const std::string& newPassword);
  // The guide member linked to the account, as text; none without an answer
  // or when the server links none.
  static std::optional<std::string> weiboLogin(const WDRWeiboAccount& account, int type);
};

}  // namespace wandora
