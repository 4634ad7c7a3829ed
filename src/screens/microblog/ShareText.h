#pragma once

#include <cstddef>
#include <string>

#include "server/WDRGambit.h"
#include "server/microblog/WDRMicroblogResult.h"
#include "store/records/WDRChannel.h"
#include "store/records/WDRHotspot.h"
#include "store/records/WDRNote.h"

namespace wandora {

// The texts of the share screens: what they are prefilled with, how long a
// text is as the services count it, and how an answer of a service is told
// to the user.
namespace share_text {

// The length limit of a status and the position after which the Tencent
// and NetEase screens take no more edits.
inline constexpr std::size_t kLimit = 140;
inline constexpr std::size_t kEditLimit = 120;

// Length in UTF-16 code units, the unit the services count in (an emoji
// outside the basic plane counts 2, a Chinese character 1).
std::size_t length(const std::string& text);
// The UTF-16 position of a byte offset of the text.
std::size_t positionOf(const std::string& text, std::size_t byteOffset);
// The text cut to its first `limit` units when it has `limit` or more; a
// character that would be split is left out whole.
std::string cut(const std::string& text, std::size_t limit = kLimit);
// What the counter of the Sina and Tencent screens shows.
int remaining(const std::string& text);

enum class Service { kSina, kTencent, kNetEase };

// The content being shared, as the share screens hold it.
struct Content {
  bool isHotspot = false;
  const WDRHotspot* hotspot = nullptr;
  const WDRNote* note = nullptr;
  const WDRChannel* channel = nullptr;
  std::string cityName;
  std::string site;  // the guide web site, for the hotspot page link
};

// The prefilled text of the Sina or Tencent screen (topic appended).
std::string prefill(Service service, const Content& content, const WDRGambit& gambit);
// The prefilled text of the NetEase screen (topic first).
std::string prefillNetEase(const Content& content, const WDRGambit& gambit);

// What a service's answer to a publish means for the user.
enum class Outcome { kSent, kRefused, kNoAnswer, kTokenInvalid };
Outcome outcomeOf(Service service, const WDRMicroblogResult& result);

}  // namespace share_text
}  // namespace wandora
