#pragma once

#include <string>
#include <string_view>

namespace wandora {

// A "contains" match on a bound value: the value goes in as a parameter, never
// as SQL text, with LIKE's wildcards escaped so it matches only itself.
inline constexpr const char* kLikeContains = "LIKE '%' || ? || '%' ESCAPE '\\'";

// The value with "%", "_" and "\" escaped by "\" (the ESCAPE character of kLikeContains).
inline std::string escapeLike(std::string_view value) {
  std::string escaped;
  escaped.reserve(value.size());
  for (char c : value) {
    if (c == '%' || c == '_' || c == '\\') escaped += '\\';
    escaped += c;
  }
  return escaped;
}

}  // namespace wandora
