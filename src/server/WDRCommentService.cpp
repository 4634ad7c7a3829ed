#include "server/WDRCommentService.h"

#include <nlohmann/json.hpp>

#include "server/WDRServiceCall.h"

namespace wandora {
namespace {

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

nlohmann::ordered_json cleaned(simdjson::dom::element element, bool isMemberValue) {
  using simdjson::dom::element_type;
  switch (element.type()) {
    case element_type::OBJECT: {
      auto object = nlohmann::ordered_json::object();
      for (auto [key, value] : element.get_object().value()) object[std::string(key)] = cleaned(value, true);
      return object;
    }
    case element_type::ARRAY: {
      auto array = nlohmann::ordered_json::array();
      for (auto value : element.get_array().value()) array.push_back(cleaned(value, false));
      return array;
    }
    case element_type::STRING:
      return pageSafeText(element.get_string().value());
    case element_type::INT64:
      return element.get_int64().value();
    case element_type::UINT64:
      return element.get_uint64().value();
    case element_type::DOUBLE:
      return element.get_double().value();
    case element_type::BOOL:
      return element.get_bool().value();
    case element_type::NULL_VALUE:
      // A member holding null is handed on as an empty text.
      return isMemberValue ? nlohmann::ordered_json("") : nlohmann::ordered_json(nullptr);
  }
  return nullptr;
}

}  // namespace

std::string WDRCommentService::cleanCommentList(const json::Value& root) {
  if (!root) return "null";
  return cleaned(root.raw(), false).dump();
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
    if (auto comment = WDRComment::fromJson(item)) comments.push_back(std::move(*comment));
  }
  return comments;
}

std::optional<std::string> WDRCommentService::getCMList(int page, int commentType, std::int64_t targetId,
                                                        int memberId) {
  WDRRequestParams params;
  params.add("memberId", memberId).add("cp", page).add("ct", commentType).add("targetId", targetId);
  auto document = WDRServiceCall::postForObject(endpoints::kCommentList, params);
  if (!document) return std::nullopt;
  auto root = document->root().get("root");
  if (!root) return std::nullopt;
  return cleanCommentList(*root);
}

}  // namespace wandora
