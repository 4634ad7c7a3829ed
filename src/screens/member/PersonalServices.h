#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "server/WDRComment.h"
#include "server/WDRMember.h"
#include "server/WDRPersonTravel.h"
#include "store/records/WDRPersonalNote.h"

namespace wandora {

// The calls of the member's personal lists (comments, personal guides,
// travel notes) and of the feedback screen. Each one may block on the guide
// server, so the screens run them on a worker.
struct PersonalServices {
  static PersonalServices defaults();

  // The logged-in member (fetched once per session); none when nobody is.
  std::function<std::optional<WDRMember>()> currentMember;
  // The member's comments; empty without an answer.
  std::function<std::vector<WDRComment>(const WDRMember&)> memberComments;
  // Whether the server deleted the comment.
  std::function<bool(const WDRComment&)> deleteComment;
  // The session's personal guides (synchronised once per session).
  std::function<std::vector<WDRPersonalNote>()> personalNotes;
  // The member's travel notes; empty without an answer.
  std::function<std::vector<WDRPersonTravel>(const WDRMember&)> travelNotes;
  // The message for a new travel note: "添加成功", "标题重复，请重新添加" or "标题失败".
  std::function<std::string(const WDRMember&, std::int64_t cityId, const std::string& title,
                            const std::string& content)>
      addTravelNote;
  // The name of a stored city.
  std::function<std::optional<std::string>(std::int32_t cityId)> cityName;
  // Whether the server took the feedback.
  std::function<bool(const std::string& text, const std::optional<std::string>& email)> suggest;
};

}  // namespace wandora
