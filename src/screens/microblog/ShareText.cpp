/*
 * Turns share content into status text and measures text the way the services count it. Lengths
 * count UTF-16 units over UTF-8 bytes; cut, positionOf and remaining are built on the same walk.
 * prefill and prefillNetEase choose a sentence from the hotspot, note or channel and attach the
 * topic. outcomeOf maps a publish result to what the user is told.
 */
#include "screens/microblog/ShareText.h"

#include <algorithm>
#include <array>

namespace wandora::share_text {
namespace {

// Bytes of the UTF-8 sequence a lead byte starts (1 for a stray byte).
std::size_t sequenceLength(unsigned char lead) {
  // The lead byte's top bits give the sequence length. A continuation or invalid byte counts as a
  // one-byte character.
  if (lead < 0x80) return 1;
  if ((lead >> 5) == 0x6) return 2;
  if ((lead >> 4) == 0xE) return 3;
  if ((lead >> 3) == 0x1E) return 4;
  return 1;
}

// A sentence with one "%@" filled in.
std::string fill(const std::string& pattern, const std::string& value) {
  // Only the first "%@" is replaced. A pattern without one is returned unchanged.
  auto at = pattern.find("%@");
  if (at == std::string::npos) return pattern;
  return pattern.substr(0, at) + value + pattern.substr(at + 2);
}

std::string text(const OptionalText& value) {
  return value.value_or("");
}

std::string hotspotSentence(const WDRHotspot& hotspot, const std::string& site) {
  static const std::array<const char*, 5> kByType = {"我在%@,到此一游!", "我在%@，休息一下.",
                                                     "我在%@,有很多好吃的,赶快来品尝吧!", "我在%@消费.",
                                                     "我在%@,一起来玩吧!"};
  std::string base = site;
  // Trailing slashes are stripped, so a site ending in "//" still gives one slash. Hotspot 42 then
  // gets ".../hotspot-42.html".
  while (!base.empty() && base.back() == '/')
    base.pop_back();
  const std::string page = base + "/hotspot-" + std::to_string(hotspot.hotspotId) + ".html";
  const int type = hotspot.hotspotTypeId;
  // A type outside 1 to 5 gets only the page link, with no sentence.
  if (type < 1 || type > 5) return page;
  return fill(kByType[static_cast<std::size_t>(type - 1)], text(hotspot.hotspotName)) + page;
}

std::string noteSentence(Service service, const WDRNote& note) {
  // Only the note types listed here get a sentence. Any other type gives an empty string, and then
  // only a topic, if any, is prefilled.
  switch (note.noteTypeId) {
    case 1:
      return fill("我在%@,到此一游!", text(note.title));
    case 2:
      return service == Service::kSina ? fill("%@!", text(note.intro))
                                       : fill("我在%@,到此一游!", text(note.intro));
    case 3:
      return fill("杭州名菜%@,来尝尝吧!", text(note.title));
    case 7:
      return fill("我在%@，休息一下.", text(note.title));
    case 8:
      return fill("杭州特产%@", text(note.title));
    case 9:
      return fill("我在%@,一起来玩吧!", text(note.title));
    case 12:
      return fill("我在%@消费.", text(note.title));
    default:
      return {};
  }
}

}  // namespace

std::size_t length(const std::string& text) {
  std::size_t units = 0;
  for (std::size_t i = 0; i < text.size();) {
    // The step is clamped to the bytes that are left, so a truncated sequence at the end cannot
    // overrun. For example, "a中😀" is 8 bytes and 1+1+2 = 4 units.
    const auto n = std::min(sequenceLength(static_cast<unsigned char>(text[i])), text.size() - i);
    units += n == 4 ? 2 : 1;
    i += n;
  }
  return units;
}

std::size_t positionOf(const std::string& text, std::size_t byteOffset) {
  // An offset past the end is clamped, so the result is the whole text's length.
  return length(text.substr(0, std::min(byteOffset, text.size())));
}

std::string cut(const std::string& text, std::size_t limit) {
  std::size_t units = 0;
  std::size_t i = 0;
  while (i < text.size()) {
    const auto n = std::min(sequenceLength(static_cast<unsigned char>(text[i])), text.size() - i);
    const std::size_t width = n == 4 ? 2 : 1;
    // A pair-counted character that would pass the limit is dropped whole. For example, 139 units
    // followed by an emoji cuts to 139.
    if (units + width > limit) break;
    units += width;
    i += n;
  }
  return text.substr(0, i);
}

int remaining(const std::string& text) {
  // Cast to int so a text longer than kLimit would give a negative count.
  return static_cast<int>(kLimit) - static_cast<int>(length(text));
}

std::string prefill(Service service, const Content& content, const WDRGambit& gambit) {
  std::string body;
  // The hotspot is used only when the content is a hotspot and its type is non-zero. Otherwise the
  // note is tried, then the channel's intro.
  if (content.isHotspot && content.hotspot && content.hotspot->hotspotTypeId != 0) {
    body = hotspotSentence(*content.hotspot, content.site);
  } else if (content.note && content.note->noteTypeId != 0) {
    body = noteSentence(service, *content.note);
  } else if (content.channel) {
    body = text(content.channel->intro);
  }
  if (gambit.hasTopic()) body += gambit.topicSuffix();
  return body;
}

std::string prefillNetEase(const Content& content, const WDRGambit& gambit) {
  // Here the topic comes first. Unlike prefill, the channel is tried before the note, and hotspot
  // and note types play no part.
  std::string body = gambit.hasTopic() ? gambit.topicSuffix() : std::string();
  if (content.isHotspot && content.hotspot) {
    body +=
        content.cityName + "--[" + text(content.hotspot->hotspotName) + "] " + text(content.hotspot->intro);
  } else if (content.channel) {
    body += text(content.channel->intro);
  } else if (content.note) {
    body += content.cityName + "--[" + text(content.note->title) + "] " + text(content.note->intro);
  }
  return body;
}

Outcome outcomeOf(Service service, const WDRMicroblogResult& result) {
  // A successful result wins. A status of 0 means no answer. Only then are the service's token
  // cases checked, and any other failure counts as refused.
  if (result.ok) return Outcome::kSent;
  if (result.status == 0) return Outcome::kNoAnswer;
  switch (service) {
    case Service::kSina: {
      // The service's codes for a token that is expired, revoked or unknown.
      static const std::array<int, 8> kTokenCodes = {21301, 21314, 21315, 21316, 21317, 21319, 21327, 21332};
      if (std::find(kTokenCodes.begin(), kTokenCodes.end(), result.errorCode) != kTokenCodes.end())
        return Outcome::kTokenInvalid;
      break;
    }
    case Service::kTencent:
      // ret 3: the signature or the token was refused.
      if (result.status == 401 || result.errorCode == 3) return Outcome::kTokenInvalid;
      break;
    case Service::kNetEase:
      if (result.status == 401) return Outcome::kTokenInvalid;
      break;
  }
  return Outcome::kRefused;
}

}  // namespace wandora::share_text
