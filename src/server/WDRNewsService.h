#pragma once

#include <optional>
#include <string>
#include <vector>

#include "store/records/WDRNews.h"

namespace wandora {

// News messages from the guide server.
class WDRNewsService {
 public:
  static constexpr const char* kLastTimeKey = "NEWS_LASTTIME_KEY";

  struct Answer {
    std::string returnDate;  // empty when the answer had none
    std::vector<WDRNews> messages;
  };

  // The messages of a news answer; none when "listMessage" is missing, null
  // or empty (nothing changes then).
  static std::optional<Answer> parseAnswer(const std::string& text);
  // A creation date as stored: every "T" a blank, cut to 16 characters (or
  // fewer when the text is shorter).
  static std::string newsTime(const std::string& createDate);
};

}  // namespace wandora
