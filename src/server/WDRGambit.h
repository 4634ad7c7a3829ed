#pragma once

#include <cstdint>
#include <string>

namespace wandora {

// A topic the guide server runs for a content (not stored). An identifier of
// 0 or less means there is no topic.
struct WDRGambit {
  std::int32_t gambitId = 0;
  std::string gambitTitle;
  std::string gambitContent;  // JSON "shareContent"
  std::string gambitToken;    // JSON "beforeMd", replaced by its MD5 once read

  bool hasTopic() const { return gambitId > 0; }
  // The topic text that follows a prefilled share text: "#title#content".
  std::string topicSuffix() const;
};

}  // namespace wandora
