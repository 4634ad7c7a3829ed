#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace wandora {

// The form text of one request: name=value pairs joined by "&". Names are
// written as given; every value is percent-encoded as UTF-8 form data, so a
// value holding "&", "=", "+" or "%" reaches the server unchanged.
class WDRRequestParams {
 public:
  WDRRequestParams& add(std::string_view name, std::string_view value);
  // An absent text is sent as "(null)", the way the client always wrote it.
  WDRRequestParams& add(std::string_view name, const std::optional<std::string>& value);
  WDRRequestParams& add(std::string_view name, const char* value) {
    return add(name, std::string_view(value));
  }
  WDRRequestParams& add(std::string_view name, const std::string& value) {
    return add(name, std::string_view(value));
  }
  WDRRequestParams& add(std::string_view name, std::int64_t value);
  WDRRequestParams& add(std::string_view name, int value) {
    return add(name, static_cast<std::int64_t>(value));
  }
  // "%f" (six decimals) and "%g" renderings of a double.
  WDRRequestParams& addFixed(std::string_view name, double value);
  WDRRequestParams& addShortest(std::string_view name, double value);

  const std::string& text() const { return text_; }
  bool empty() const { return text_.empty(); }

  static std::string encode(std::string_view value);

 private:
  std::string text_;
};

}  // namespace wandora
