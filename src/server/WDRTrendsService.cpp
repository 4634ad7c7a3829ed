/*
 * Fetches and reads pages of a city's trend stream, and posts member statuses. requestWeibosAtPage
 * posts its form through WDRHttpAPI and hands the answer text to parsePage, which turns root.list
 * into WDRTrendStatus records with readStatus. postMemberStatus sends a multipart post straight
 * through the platform HTTP client and reads root.result. The UTF-8 helpers characters and cut let
 * displayDate and displayName cut text by character, not by byte.
 */
#include "server/WDRTrendsService.h"

#include "core/Json.h"
#include "platform/HttpClient.h"
#include "platform/Log.h"
#include "server/WDRHttpAPI.h"

namespace wandora {
namespace {

// Characters of a UTF-8 text, so cuts never split one.
std::vector<std::string> characters(const std::string& text) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < text.size();) {
    auto c = static_cast<unsigned char>(text[i]);
    // The lead byte sets the sequence length: 0xxxxxxx gives 1, 110xxxxx gives 2, 1110xxxx gives 3
    // and 11110xxx gives 4. A stray continuation byte or invalid byte counts as a one-byte
    // character. For example, 0xE4 shifted right by 4 is 0xE, so it starts a 3-byte character.
    std::size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
    // A sequence cut short at the end of the text is clamped, so substr never reads past it.
    n = std::min(n, text.size() - i);
    out.push_back(text.substr(i, n));
    i += n;
  }
  return out;
}

// Characters [from, from + count) of text, clamped to its length.
std::string cut(const std::string& text, std::size_t from, std::size_t count) {
  auto chars = characters(text);
  std::string out;
  // A start index past the last character yields empty text.
  for (std::size_t i = from; i < chars.size() && i < from + count; ++i)
    out += chars[i];
  return out;
}

WDRTrendStatus readStatus(const json::Value& value) {
  WDRTrendStatus status;
  status.sid = value.string("sid");
  status.createdAt = value.string("createdAt");
  status.text = value.string("text");
  status.fromType = value.int32("fromType");
  status.profileImageUrl = value.string("profileImageUrl");
  status.memberName = value.string("memberName");
  status.memberPhone = value.string("memberPhone");
  status.sname = value.string("sname");
  status.originalPic = value.string("original_pic");
  status.bmiddlePic = value.string("bmiddle_pic");
  status.source = value.string("source");
  return status;
}

}  // namespace

std::string WDRTrendStatus::displayDate() const {
  if (!createdAt) return {};
  // For createdAt "YYYY-MM-DD hh:mm:ss", the cuts take "YY-MM-DD" and "hh:mm" and join them with a
  // space.
  return cut(*createdAt, 2, 8) + " " + cut(*createdAt, 11, 5);
}

std::string WDRTrendStatus::displayName() const {
  if (!isMemberStatus()) return sname.value_or("");
  if (memberName && !memberName->empty()) return *memberName;
  // An 11-character phone shows its first 7 characters and "****". A phone of 7 characters or
  // fewer shows in full before the stars.
  if (memberPhone && !memberPhone->empty()) return cut(*memberPhone, 0, 7) + "****";
  return "匿名";
}

WDRTrendPage WDRTrendsService::parsePage(const std::string& answer) {
  WDRTrendPage page;
  auto document = json::Document::parse(answer);
  if (!document) return page;
  auto root = document->root().get("root");
  if (!root || !root->isObject()) return page;
  // hasRoot is set before the list is read, so a root with an empty or missing list still counts
  // as an answer.
  page.hasRoot = true;
  for (const auto& element : root->array("list")) {
    // Elements that are not objects are skipped, and the rest of the page is still read.
    if (element.isObject()) page.list.push_back(readStatus(element));
  }
  page.totalPage = root->int32("totalPage");
  return page;
}

WDRTrendPage WDRTrendsService::requestWeibosAtPage(int page, const std::optional<std::string>& sinceId,
                                                   std::int64_t cityId) {
  auto url = WDRHttpAPI::urlFor(endpoints::kWeiboStatusNew);
  // A missing URL and a missing answer both give an empty page with hasRoot false, the same as an
  // unreadable answer.
  if (!url) return {};
  WDRRequestParams params;
  params.add("currentPage", page).add("cityId", cityId);
  if (sinceId) params.add("sinceId", std::string_view(*sinceId));
  auto answer = WDRHttpAPI::postRequest(*url, params);
  if (!answer) return {};
  return parsePage(*answer);
}

std::optional<std::int32_t> WDRTrendsService::postMemberStatus(const WDRMemberStatusPost& post) {
  auto url = WDRHttpAPI::urlFor(endpoints::kWeiboStatusAddMember);
  if (!url) return std::nullopt;
  std::vector<platform::MultipartPart> parts;
  parts.push_back({"status.memberId", std::to_string(post.memberId), std::nullopt, std::nullopt});
  if (post.memberPhone)
    parts.push_back({"status.memberPhone", *post.memberPhone, std::nullopt, std::nullopt});
  if (!post.text.empty()) parts.push_back({"status.text", post.text, std::nullopt, std::nullopt});
  parts.push_back({"status.source", kMemberSource, std::nullopt, std::nullopt});
  // The picture goes as a file part with a fixed file name and the PNG type.
  if (post.picturePng) parts.push_back({"weiboImg", *post.picturePng, "boris.png", "image/png"});
  auto response = platform::http().postMultipart(*url, parts, WDRHttpAPI::timeoutSeconds());
  if (!response.transportOk()) {
    // Only a transport failure is logged. An empty body returns none without a log entry.
    platform::log().info("Something wrong: {}", *response.error);
    return std::nullopt;
  }
  if (response.body.empty()) return std::nullopt;
  // An answer that says nothing readable is "not posted", not "no network".
  auto document = json::Document::parse(response.body);
  if (!document) return 0;
  auto root = document->root().get("root");
  if (!root) return 0;
  // A root without a readable result also reads as 0.
  return root->int32("result").value_or(0);
}

}  // namespace wandora
