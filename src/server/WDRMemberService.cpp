/*
 * Builds the member requests to the guide server and reads their status answers. Most calls go
 * through memberAnswer, which posts via WDRServiceCall and picks out result, message and
 * identifiers. getMemberById returns a WDRMember. weiboLogin posts directly through WDRHttpAPI and
 * logs the raw answer text.
 */
#include "server/WDRMemberService.h"

#include "platform/Context.h"
#include "platform/Log.h"
#include "server/WDRHttpAPI.h"
#include "server/WDRServiceCall.h"

namespace wandora {
namespace {

std::optional<WDRMemberAnswer> memberAnswer(const WDREndpoint& endpoint, const WDRRequestParams& params,
                                            bool resultIsOne) {
  auto document = WDRServiceCall::postForObject(endpoint, params);
  if (!document) return std::nullopt;
  auto root = document->root();
  WDRMemberAnswer answer;
  // Log-in and registration need result to pass isOne. Profile and password changes use truth
  // instead.
  answer.success =
      resultIsOne ? WDRServiceCall::isOne(root, "result") : WDRServiceCall::truth(root, "result");
  answer.message = root.string("message");
  // memberId is filled only when the answer has a member object; otherwise it stays 0.
  if (auto member = root.get("member")) answer.memberId = member->int32("id").value_or(0);
  // A missing top-level id leaves 0, so callers cannot tell it apart from an id of 0.
  answer.id = root.int32("id").value_or(0);
  return answer;
}

}  // namespace

std::optional<WDRMemberAnswer> WDRMemberService::login(const WDRMember& member) {
  WDRRequestParams params;
  params.add("member.mobile", member.mobile)
      .add("member.password", member.password)
      .add("member.imsi", member.imsi);
  return memberAnswer(endpoints::kMemberLogin, params, true);
}

std::optional<WDRMemberAnswer> WDRMemberService::regist(const WDRMember& member) {
  WDRRequestParams params;
  params.add("member.mobile", member.mobile).add("member.password", member.password);
  return memberAnswer(endpoints::kMemberRegister, params, true);
}

WDRMember WDRMemberService::getMemberById(std::int64_t memberId) {
  WDRRequestParams params;
  params.add("id", memberId);
  auto document = WDRServiceCall::postForObject(endpoints::kMemberGetById, params);
  // No answer gives an empty member, the same as an answer without a member object.
  if (!document) return {};
  return WDRMember::fromJson(document->root().get("member"));
}

std::optional<WDRMemberAnswer> WDRMemberService::modifyInfo(const WDRMember& member) {
  WDRRequestParams params;
  params.add("member.id", std::int64_t{member.memberId})
      .add("member.loginName", member.loginName)
      .add("member.email", member.email)
      .add("member.qq", member.qq)
      .add("member.memberName", member.memberName)
      .add("member.shotName", member.shotName);
  return memberAnswer(endpoints::kMemberModify, params, false);
}

std::optional<WDRMemberAnswer> WDRMemberService::modifyPwd(const WDRMember& member,
                                                           const std::string& newPassword) {
  WDRRequestParams params;
  params.add("member.id", std::int64_t{member.memberId})
      .add("member.password", member.password)
      .add("newPassword", std::string_view(newPassword));
  return memberAnswer(endpoints::kMemberModifyPwd, params, false);
}

std::optional<std::string> WDRMemberService::weiboLogin(const WDRWeiboAccount& account, int type) {
  WDRRequestParams params;
  // The device identifier travels as member.imsi, in the same way login sends the member's imsi.
  params.add("member.wtype", type)
      .add("member.wid", account.id)
      .add("member.imsi", std::string_view(platform::ctx().device->identifier()))
      .add("member.shotName", account.shotName)
      .add("member.member.photo", account.photo);
  auto url = WDRHttpAPI::urlFor(endpoints::kMemberCheckWeiBo);
  if (!url) return std::nullopt;
  auto text = WDRHttpAPI::postRequest(*url, params);
  // The whole answer text is logged, or "(null)" when nothing usable came back.
  platform::log().info("weiboLogin response:{}", text.value_or("(null)"));
  if (!text) return std::nullopt;
  auto document = json::Document::parse(*text);
  if (!document) return std::nullopt;
  // There must be an id field; its value is then read with string(), so the result is text.
  return document->root().get("id") ? document->root().string("id") : std::nullopt;
}

}  // namespace wandora
