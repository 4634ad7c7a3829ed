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

  // Asks for the messages after `lastTime` (empty for the first request)
  // and stores them unread. All rows of an answer commit together, and only
  // then is the answer's "returnDate" saved as "NEWS_LASTTIME_KEY"; a failed
  // write leaves the saved date, so the next request asks again. Returns
  // the number of messages stored.
  int getNewsWithLastTime(const std::string& lastTime);

  // The messages of a news answer; none when "listMessage" is missing, null
  // or empty (nothing changes then).
  static std::optional<Answer> parseAnswer(const std::string& text);
  // A creation date as stored: every "T" a blank, cut to 16 characters (or
  // fewer when the text is shorter).
  static std::string newsTime(const std::string& createDate);
};

}  // namespace wandora
