/*
 * Builds the JSON objects and texts that the pages' entry points receive from record values.
 * Objects are ordered JSON, so keys come out in the order they are set, and each is written by
 * `write`. Absent texts become "(null)" through `orNull`, and formatted text passes through
 * `WDRFormatter::stringFixed`. `specMesList` and `specMesDetail` both build on `specMesObject`.
 * `commentList` parses a server answer, rewrites its entries in place, and starts member picture
 * downloads through the caller's callback.
 */
#include "pages/WDRPagePayloads.h"

#include <cstdlib>

#include <nlohmann/json.hpp>

#include "core/WDRSysConfig.h"
#include "pages/WDRFormatter.h"

namespace wandora {
namespace {

using Json = nlohmann::ordered_json;

// Text written for an absent value, where an object keeps the key rather than leaving it out.
constexpr const char* kNull = "(null)";

std::string orNull(const std::optional<std::string>& text) {
  return text.value_or(kNull);
}

// Invalid UTF-8 in a record must not stop the page from getting its object.
std::string write(const Json& json) {
  return json.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// Integer value of a JSON value the way the server's flags are read: numbers
// as they are, texts by their leading digits, anything else 0.
long long integerValue(const Json& value) {
  // Each JSON kind is tried in turn: 2.9 truncates to 2, true gives 1, "12abc" gives 12 and "abc"
  // gives 0 because strtoll stops at the first non-digit.
  if (value.is_number_integer()) return value.get<long long>();
  if (value.is_number()) return static_cast<long long>(value.get<double>());
  if (value.is_boolean()) return value.get<bool>() ? 1 : 0;
  if (value.is_string()) return std::strtoll(value.get_ref<const std::string&>().c_str(), nullptr, 10);
  return 0;
}

}  // namespace

std::string WDRPagePayloads::hotspotObject(const Text& name, const Text& formattedDescription) {
  Json object = Json::object();
  // An absent name leaves the key out entirely instead of writing "(null)".
  if (name) object["name"] = *name;
  Text description = WDRFormatter::stringFixed(formattedDescription);
  // The key is omitted when stringFixed returns none or an empty text.
  if (description && !description->empty()) object["description"] = *description;
  return write(object);
}

std::string WDRPagePayloads::imageObject(const WDRPageImage& image) {
  Json object = Json::object();
  // imgId and imgOrderId stay JSON numbers, while type, objId and imgHotspotId go out as decimal
  // strings, so type 3 becomes "3".
  object["imgId"] = image.imgId;
  // Each stored path becomes a local path through getImagePath, and a path it cannot give is
  // written as "(null)".
  object["bigImg"] = orNull(WDRSysConfig::getImagePath(image.bigImg));
  object["smaIg"] = orNull(WDRSysConfig::getImagePath(image.smaImg));
  object["midImg"] = orNull(WDRSysConfig::getImagePath(image.midImg));
  object["type"] = std::to_string(image.type);
  object["objId"] = std::to_string(image.objId);
  object["name"] = orNull(image.name);
  object["title"] = orNull(image.title);
  object["description"] = orNull(WDRFormatter::stringFixed(image.formattedDescription));
  object["imgHotspotId"] = std::to_string(image.imgHotspotId);
  object["imgOrderId"] = image.imgOrderId;
  return write(object);
}

std::string WDRPagePayloads::specMesObject(const WDRPageSpecMes& message) {
  Json object = Json::object();
  object["id"] = message.id;
  object["title"] = orNull(message.title);
  object["content"] = orNull(WDRFormatter::stringFixed(message.content));
  // The writer escapes line breaks itself, so the picture text goes in as it
  // is; the page reads back exactly the stored text.
  object["pic"] = message.pic && !message.pic->empty() ? *message.pic : std::string(kNull);
  object["cityId"] = message.cityId;
  object["cityName"] = orNull(message.cityName);
  object["updateDate"] = orNull(message.updateDate);
  object["intro"] = orNull(message.intro);
  object["recome"] = message.recome;
  return write(object);
}

std::string WDRPagePayloads::specMesList(const std::vector<WDRPageSpecMes>& messages) {
  if (messages.empty()) return std::string();
  std::string list = "[";
  for (std::size_t i = 0; i < messages.size(); ++i) {
    // A comma goes before every object but the first, so two messages give "[{...},{...}]" with no
    // trailing comma.
    if (i > 0) list += ',';
    list += specMesObject(messages[i]);
  }
  return list + "]";
}

std::string WDRPagePayloads::specMesDetail(const std::optional<WDRPageSpecMes>& message) {
  if (!message) return std::string();
  // The markup becomes buttons in the content only, before the object is
  // written: record text can then never reach the page outside its string.
  WDRPageSpecMes shown = *message;
  // The copy leaves the caller's message unchanged. formatContent runs only on non-empty content,
  // and specMesObject then also applies stringFixed to the result.
  if (shown.content && !shown.content->empty()) shown.content = WDRFormatter::formatContent(shown.content);
  return specMesObject(shown);
}

WDRPagePayloads::Text WDRPagePayloads::commentList(const Text& answer, const PictureDownload& download) {
  // Nothing is parsed for an absent or empty answer, which is returned as it came.
  if (!answer || answer->empty()) return answer;
  // With exceptions off, malformed JSON yields a discarded value instead of throwing.
  Json root = Json::parse(*answer, nullptr, false);
  if (root.is_discarded() || !root.is_object()) return answer;
  auto list = root.find("list");
  // Without an array under "list" nothing is changed, but the object is still rewritten by `write`
  // rather than returned verbatim.
  if (list != root.end() && list->is_array()) {
    for (Json& entry : *list) {
      if (!entry.is_object()) continue;
      auto thumb = entry.find("memberThumbImg");
      if (thumb != entry.end() && thumb->is_string()) {
        const std::string picture = thumb->get<std::string>();
        auto status = entry.find("memberImgStaut");
        // A missing status counts as 0, so it is wanted. A status of "1" is also wanted, while 2
        // or "2" is not.
        long long wanted = status == entry.end() ? 0 : integerValue(*status);
        // The download is given the server path before the entry's value is replaced by the local
        // path. An empty callback is skipped.
        if (!picture.empty() && (wanted == 0 || wanted == 1) && download) download(picture);
        *thumb = WDRSysConfig::getImagePath(picture).value_or("");
      }
      auto content = entry.find("content");
      // Only non-empty string contents are formatted, so stringFixed is given a present text here.
      if (content != entry.end() && content->is_string() && !content->get_ref<const std::string&>().empty()) {
        *content = *WDRFormatter::stringFixed(content->get<std::string>());
      }
    }
  }
  return write(root);
}

WDRPagePayloads::Text WDRPagePayloads::formattedContent(const Text& formatted) {
  return WDRFormatter::stringFixed(formatted);
}

WDRPagePayloads::Text WDRPagePayloads::channelArticle(const Text& content) {
  Text text =
      WDRFormatter::stringFixed(WDRFormatter::formatCallContent(content, WDRFormatter::kCallFunction));
  // The lazy match stops at the first '>', so "<input a><input b>" loses each tag separately and
  // the text between tags survives.
  return WDRFormatter::replaceString(text, R"(<input.*?\>)", "");
}

std::string WDRPagePayloads::personalTravelNote(const Text& title, const Text& content) {
  Json object = Json::object();
  object["title"] = orNull(title);
  // Title and content go in without stringFixed, and absent ones become "(null)".
  object["content"] = orNull(content);
  return write(object);
}

}  // namespace wandora
