#pragma once

#include <optional>
#include <string>

namespace wandora {

// Feedback from any user.
class WDRSuggestService {
 public:
  // True when the server accepted it (`msg` is "1").
  static bool suggestSubmit(const std::string& text, const std::optional<std::string>& email);
};

}  // namespace wandora
