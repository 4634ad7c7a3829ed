/*
 * Checks the member forms' input before any request is made. Each function returns the message of
 * its first failing rule, or none. Password length is counted in characters rather than bytes.
 */
#include "server/WDRMemberFormCheck.h"

#include "core/WDRValidateCheck.h"

namespace wandora {
namespace {

bool lengthOk(const std::string& password) {
  // Both bounds are inclusive: 6 and 15 characters pass, 5 and 16 fail.
  auto n = WDRMemberFormCheck::characters(password);
  return n >= 6 && n <= 15;
}

}  // namespace

std::size_t WDRMemberFormCheck::characters(const std::string& text) {
  std::size_t n = 0;
  // Counts every byte that is not a continuation byte (10xxxxxx), which is one per code point. A
  // two-character Chinese text of six bytes gives 2.
  for (unsigned char c : text)
    n += (c & 0xC0) != 0x80;
  return n;
}

std::optional<std::string> WDRMemberFormCheck::login(const std::string& name, const std::string& password) {
  if (name.empty() || password.empty()) return "用户名或密码为空";
  return std::nullopt;
}

std::optional<std::string> WDRMemberFormCheck::registration(const std::string& name,
                                                            const std::string& password,
                                                            const std::string& confirmation) {
  if (name.empty() || password.empty() || confirmation.empty()) return "用户名,密码,密码确认不能为空";
  // Length is checked before the confirmation and the mobile format, so a short password is
  // reported even when the name is not a mobile number.
  if (!lengthOk(password)) return "密码不正确,请输入6-15位数字或者字母";
  if (password != confirmation) return "两次密码输入不一致";
  if (!WDRValidateCheck::validateCheck(name, WDRValidateCheck::kMobile))
    return "用户名格式不正确,请输入正确的手机号码";
  return std::nullopt;
}

std::optional<std::string> WDRMemberFormCheck::quickRegistration(const std::string& name,
                                                                 const std::string& password,
                                                                 const std::string& confirmation) {
  if (name.empty() || password.empty() || confirmation.empty()) return "用户名,密码,密码确认不能为空";
  if (password != confirmation) return "两次密码输入不一致";
  return std::nullopt;
}

std::optional<std::string> WDRMemberFormCheck::profile(const std::string& loginName, const std::string& email,
                                                       const std::string& qq) {
  if (loginName.empty()) return "请输入登录名";
  if (email.empty()) return "请输入邮箱";
  if (!WDRValidateCheck::validateCheck(email, WDRValidateCheck::kEmail)) return "请输入正确的邮箱";
  // QQ is optional; only a QQ that was entered must match the pattern.
  if (!qq.empty() && !WDRValidateCheck::validateCheck(qq, WDRValidateCheck::kQQ)) return "请输入正确的QQ号码";
  return std::nullopt;
}

std::optional<std::string> WDRMemberFormCheck::passwordChange(const std::string& oldPassword,
                                                              const std::string& newPassword,
                                                              const std::string& confirmation) {
  if (oldPassword.empty()) return "请输入原密码";
  if (newPassword.empty()) return "请输入新密码";
  if (!lengthOk(newPassword)) return "请输入6-15位数字或字母";
  if (confirmation.empty()) return "请输入确认密码";
  if (newPassword != confirmation) return "两次密码不一致";
  return std::nullopt;
}

std::optional<std::string> WDRMemberFormCheck::travelNote(const std::string& title,
                                                          const std::string& content) {
  if (title.empty()) return "请输入游记标题";
  // Only an ASCII space as the first byte is refused; other leading white space passes.
  if (title.front() == ' ') return "标题首字母不能为空格";
  // Content equal to the placeholder text is treated like empty content.
  if (content.empty() || content == kTravelNotePlaceholder) return "请输入游记内容";
  return std::nullopt;
}

std::optional<std::string> WDRMemberFormCheck::feedback(const std::string& suggestion,
                                                        const std::string& email) {
  if (suggestion.empty()) return "请输入您的建议";
  // The email is optional here, unlike in profile.
  if (!email.empty() && !WDRValidateCheck::validateCheck(email, WDRValidateCheck::kEmail))
    return "邮箱格式不正确";
  return std::nullopt;
}

}  // namespace wandora
