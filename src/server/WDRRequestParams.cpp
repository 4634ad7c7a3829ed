#include "server/WDRRequestParams.h"

#include <cstdio>

namespace wandora {

std::string WDRRequestParams::encode(std::string_view value) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(value.size());
  for (unsigned char c : value) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
        c == '_' || c == '~' || c == '*') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 0x0F];
    }
  }
  return out;
}

WDRRequestParams& WDRRequestParams::add(std::string_view name, std::string_view value) {
  if (!text_.empty()) text_ += '&';
  text_.append(name);
  text_ += '=';
  text_ += encode(value);
  return *this;
}

WDRRequestParams& WDRRequestParams::add(std::string_view name, const std::optional<std::string>& value) {
  return add(name, value ? std::string_view(*value) : std::string_view("(null)"));
}

WDRRequestParams& WDRRequestParams::add(std::string_view name, std::int64_t value) {
  return add(name, std::string_view(std::to_string(value)));
}

WDRRequestParams& WDRRequestParams::addFixed(std::string_view name, double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%f", value);
  return add(name, std::string_view(buffer));
}

WDRRequestParams& WDRRequestParams::addShortest(std::string_view name, double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%g", value);
  return add(name, std::string_view(buffer));
}

}  // namespace wandora
