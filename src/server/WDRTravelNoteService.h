#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "server/WDRMember.h"
#include "server/WDRPersonTravel.h"

namespace wandora {

// The member's own travel notes.
class WDRTravelNoteService {
 public:
  static constexpr const char* kAdded = "添加成功";
  static constexpr const char* kTitleTaken = "标题重复，请重新添加";
  static constexpr const char* kFailed = "标题失败";

  // The message for the user: added, title taken, or failed.
  static std::string addTravelNotes(const WDRMember& member, std::int64_t cityId, const std::string& title,
                                    const std::string& content);
  // The member's notes with title and content made page-safe; empty when the
  // server has none or did not answer.
  static std::vector<WDRPersonTravel> getTravelNotesByMember(const WDRMember& member);
};

}  // namespace wandora
