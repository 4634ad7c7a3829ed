#pragma once

#include <optional>
#include <string>

namespace wandora {

// The input checks of the member forms, in the order the forms apply them.
// Each gives the message of the first failing check, or none when the input
// may be sent. No request is made before a check passes.
class WDRMemberFormCheck {
 public:
  static constexpr const char* kTravelNotePlaceholder = "请输入游记内容";

  static std::optional<std::string> login(const std::string& name, const std::string& password);
  // The registration screen: fields, password length 6-15, confirmation,
  // mobile number.
  static std::optional<std::string> registration(const std::string& name, const std::string& password,
                                                 const std::string& confirmation);
  // The combined log-in/registration screen checks fields and confirmation only.
  static std::optional<std::string> quickRegistration(const std::string& name, const std::string& password,
                                                      const std::string& confirmation);
  static std::optional<std::string> profile(const std::string& loginName, const std::string& email,
                                            const std::string& qq);
  static std::optional<std::string> passwordChange(const std::string& oldPassword,
                                                   const std::string& newPassword,
                                                   const std::string& confirmation);
  static std::optional<std::string> travelNote(const std::string& title, const std::string& content);
  static std::optional<std::string> feedback(const std::string& suggestion, const std::string& email);

  // Length in characters (UTF-8 code points).
  static std::size_t characters(const std::string& text);
};

}  // namespace wandora
