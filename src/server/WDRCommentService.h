#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/Json.h"
#include "server/WDRComment.h"

namespace wandora {

// Comments of members on guide notes and hotspots. Blocking calls.
class WDRCommentService {
 public:
  static bool addComment(const WDRComment& comment);
  static bool delComment(const WDRComment& comment);
  // The member's comments; empty without an answer or when the list is
  // null or empty.
  static std::vector<WDRComment> getMemberComments(const WDRMember& member);
  // One page of a content's comments as JSON text for the pages: the answer's
  // `root` object after cleanCommentList. None without an answer or `root`.
  static std::optional<std::string> getCMList(int page, int commentType, std::int64_t targetId, int memberId);

  // The page-safe form of a comment answer: null member values become empty
  // texts; in texts a double quote becomes "&quot;", a line feed the two
  // characters backslash-n and a carriage return backslash-r. Done on the
  // parsed values, so texts that merely contain ":null" or backslashes are
  // left alone.
  static std::string cleanCommentList(const json::Value& root);

  // The member's comments as the "my comments" lists show them: guide-note
  // comments, and hotspot comments that name their city (others are left out).
  struct MemberCommentLists {
    std::vector<WDRComment> guide;
    std::vector<WDRComment> hotspot;
  };
  static MemberCommentLists splitMemberComments(const std::vector<WDRComment>& comments);
};

}  // namespace wandora
