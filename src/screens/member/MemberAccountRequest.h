#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "screens/common/BackgroundWork.h"
#include "server/WDRMember.h"
#include "server/WDRMemberService.h"

namespace wandora {

// What a member form (log-in, registration) does with the mobile number and
// password typed in it, once they passed the form's checks.
struct MemberAccountRequest {
  // The server call (log-in or registration); none when it did not answer.
  std::function<std::optional<WDRMemberAnswer>(const WDRMember&)> call;
  // Makes the accepted member the current one.
  std::function<void(std::int64_t memberId)> changeCurrentMember;
  // Where the answer names the accepted member.
  std::int32_t WDRMemberAnswer::*memberId = &WDRMemberAnswer::memberId;
};

// Sends the member's mobile number and password with the request's call on
// `work`, under the wait view. An accepted member becomes the current one
// (still on the worker), then `accepted` runs; a refusal tells the server's
// message, no answer or a failure tells the no-answer text.
void sendMemberAccount(BackgroundWork& work, const MemberAccountRequest& request, const std::string& mobile,
                       const std::string& password, std::function<void(const WDRMemberAnswer&)> accepted);

}  // namespace wandora
