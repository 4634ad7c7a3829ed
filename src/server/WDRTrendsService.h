#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace wandora {

// One status of the trend stream, as the server sent it. Every field is
// optional: a null or missing key leaves just that field empty.
struct WDRTrendStatus {
  std::optional<std::string> sid;
  std::optional<std::string> createdAt;  // "yyyy-MM-dd HH:mm:ss"
  std::optional<std::string> text;
  std::optional<std::int32_t> fromType;  // 3: posted by a member through this client
  std::optional<std::string> profileImageUrl;
  std::optional<std::string> memberName;
  std::optional<std::string> memberPhone;
  std::optional<std::string> sname;
  std::optional<std::string> originalPic;  // "original_pic"
  std::optional<std::string> bmiddlePic;   // "bmiddle_pic"
  std::optional<std::string> source;

  bool isMemberStatus() const { return fromType && *fromType == 3; }
  // "yy-MM-dd HH:mm": characters 2-9 and 11-15 of createdAt, each cut
  // clamped to the text's length.
  std::string displayDate() const;
  // Member statuses: the name, else the first 7 characters of the phone and
  // "****", else "匿名". Collected statuses: sname.
  std::string displayName() const;
};

// One page of the stream: the answer's "root".
struct WDRTrendPage {
  bool hasRoot = false;  // false: no answer, or an answer without "root"
  std::vector<WDRTrendStatus> list;
  std::optional<std::int32_t> totalPage;
};

// The member status posted from the trend list.
struct WDRMemberStatusPost {
  std::int64_t memberId = 0;
  std::optional<std::string> memberPhone;  // sent when known
  std::string text;                        // sent when not empty
  std::optional<std::string> picturePng;   // PNG bytes of the picture, when one was picked
};

class WDRTrendsService {
 public:
  static constexpr const char* kMemberSource = "漫途客会员";

  // A page of statuses of a city; since-identifier appended when given.
  static WDRTrendPage requestWeibosAtPage(int page, const std::optional<std::string>& sinceId,
                                          std::int64_t cityId);
  // Reads a page answer (exposed for tests and callers with their own transport).
  static WDRTrendPage parsePage(const std::string& answer);

  // Posts a member status as multipart form data (random boundary). The
  // answer's root.result, none without an answer; 1 means posted.
  static std::optional<std::int32_t> postMemberStatus(const WDRMemberStatusPost& post);
};

}  // namespace wandora
