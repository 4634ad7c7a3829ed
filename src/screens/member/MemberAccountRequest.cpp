#include "screens/member/MemberAccountRequest.h"

#include <utility>

#include "screens/member/MemberForm.h"
#include "ui/ScreenHelpers.h"

namespace wandora {

void sendMemberAccount(BackgroundWork& work, const MemberAccountRequest& request, const std::string& mobile,
                       const std::string& password, std::function<void(const WDRMemberAnswer&)> accepted) {
  WDRMember member;
  member.mobile = mobile;
  member.password = password;
  ui::showWaitView(std::nullopt);
  work.run(
      [call = request.call, change = request.changeCurrentMember, id = request.memberId, member] {
        auto answer = call ? call(member) : std::nullopt;
        if (answer && answer->success && change) change((*answer).*id);
        return answer;
      },
      [accepted = std::move(accepted)](std::optional<WDRMemberAnswer> answer) {
        ui::removeWaitView();
        if (answer && answer->success) {
          accepted(*answer);
        } else {
          MemberForm::tell(answer ? answer->message.value_or("") : std::optional<std::string>{});
        }
      },
      [] {
        ui::removeWaitView();
        MemberForm::tell(std::nullopt);
      });
}

}  // namespace wandora
