/*
 * Wraps the comment endpoints: each method builds form parameters, posts them through
 * WDRServiceCall::postForObject and reads the parsed answer. getMemberComments turns list items
 * into WDRComment values, which splitMemberComments then sorts into the two lists. getCMList
 * re-serialises the answer's "root" through cleanCommentList, which walks the parsed tree with
 * cleaned and escapes only string values with pageSafeText.
 */
#include "server/WDRCommentService.h"

#include <cstdlib>

#include <nlohmann/json.hpp>

#include "server/WDRServiceCall.h"

namespace wandora {
namespace {

// Works per character, e.g. a"b followed by a line feed becomes a&quot;b followed by backslash and
// n; other characters, backslashes included, are copied as they are.
std::string pageSafeText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '"':
        out += "&quot;";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      default:
        out += c;
    }
  }
  return out;
}

// isMemberValue is true only for values directly under an object key, so {"a":null,"b":[null]}
// becomes {"a":"","b":[null]}.
nlohmann::ordered_json cleaned(const json::Value& value, bool isMemberValue) {
  using simdjson::dom::element_type;
  if (value.isObject()) {
    // ordered_json keeps the members in the order of the answer.
    auto object = nlohmann::ordered_json::object();
    for (const auto& [key, member] : value.members())
      object[key] = cleaned(member, true);
    return object;
  }
  if (value.isArray()) {
    auto array = nlohmann::ordered_json::array();
    for (const auto& item : value.elements())
      array.push_back(cleaned(item, false));
    return array;
  }
  switch (value.raw().type()) {
    case element_type::STRING:
      return pageSafeText(*value.asString());
    case element_type::INT64:
    case element_type::UINT64:
    // Booleans share this branch with integers; isBool tells them apart.
    case element_type::BOOL:
      if (value.isBool()) return *value.asBool();
      return *value.asInt64();
    case element_type::DOUBLE:
      return *value.asNumber();
    // Reached by null and any other element type.
    default:
      // A member holding null is handed on as an empty text.
      return isMemberValue ? nlohmann::ordered_json("") : nlohmann::ordered_json(nullptr);
  }
}

}  // namespace

std::string WDRCommentService::cleanCommentList(const json::Value& root) {
  // A root that tests false gives the text null.
  if (!root) return "null";
  return cleaned(root, false).dump();
}

WDRCommentService::MemberCommentLists WDRCommentService::splitMemberComments(
    const std::vector<WDRComment>& comments) {
  MemberCommentLists lists;
  for (const auto& comment : comments) {
    if (comment.commentType == WDRComment::kTypeNote) {
      lists.guide.push_back(comment);
    } else if (comment.commentType == WDRComment::kTypeHotspot && comment.city.cityName) {
      lists.hotspot.push_back(comment);
    }
  }
  return lists;
}

bool WDRCommentService::addComment(const WDRComment& comment) {
  WDRRequestParams params;
  params.add("comment.content", comment.content)
      .add("comment.evaLevel", comment.evaLevel)
      .add("comment.targetId", std::int64_t{comment.targetId})
      .add("comment.commentType", comment.commentType)
      .add("comment.isAudit", json::narrow(std::strtoll(comment.isAudit.value_or("0").c_str(), nullptr, 10)))
      .add("comment.member.id", std::int64_t{comment.member.memberId});
  auto document = WDRServiceCall::postForObject(endpoints::kCommentSave, params);
  return document && WDRServiceCall::truth(document->root(), "result");
}

bool WDRCommentService::delComment(const WDRComment& comment) {
  WDRRequestParams params;
  params.add("id", std::int64_t{comment.commentId});
  auto document = WDRServiceCall::postForObject(endpoints::kCommentDelete, params);
  return document && WDRServiceCall::truth(document->root(), "result");
}

std::vector<WDRComment> WDRCommentService::getMemberComments(const WDRMember& member) {
  std::vector<WDRComment> comments;
  WDRRequestParams params;
  params.add("comment.member.id", std::int64_t{member.memberId});
  auto document = WDRServiceCall::postForObject(endpoints::kCommentMember, params);
  if (!document) return comments;
  for (const auto& item : document->root().array("commentApiList")) {
    // Items that fromJson rejects are skipped.
    if (auto comment = WDRComment::fromJson(item)) comments.push_back(std::move(*comment));
  }
  return comments;
}

std::optional<std::string> WDRCommentService::getCMList(int page, int commentType, std::int64_t targetId,
                                                        int memberId) {
  WDRRequestParams params;
  // "cp" carries the page number and "ct" the comment type.
  params.add("memberId", memberId).add("cp", page).add("ct", commentType).add("targetId", targetId);
  auto document = WDRServiceCall::postForObject(endpoints::kCommentList, params);
  if (!document) return std::nullopt;
  // The page is the answer's "root" member, not the whole answer.
  auto root = document->root().get("root");
  if (!root) return std::nullopt;
  return cleanCommentList(*root);
}

}  // namespace wandora
