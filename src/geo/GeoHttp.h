#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace wandora {

// How the geo services reach the guide server and the map provider: through
// the gateway's request operation (a synchronous form post that hands back
// the answer text). Tests and tools may put another function in its place
// for the current platform context.
class GeoHttp {
 public:
  using PostFunction = std::function<std::optional<std::string>(const std::string& url,
                                                                const std::optional<std::string>& params)>;

  // Configuration key of the map provider's base address (scheme and host,
  // e.g. "http://127.0.0.1:8600"); geocoding and directions paths follow it.
  static constexpr const char* kMapProviderKey = "Map provider";

  static std::optional<std::string> postRequest(const std::string& url,
                                                const std::optional<std::string>& params);
  // Replaces the gateway for the current context; an empty function restores it.
  static void setPostFunction(PostFunction function);

  // The map provider's base address without a trailing "/", or none when
  // the configuration has none.
  static std::optional<std::string> mapProviderBase();

  // A value percent-encoded as UTF-8 form data (everything but letters,
  // digits and "-._~*" as %XX).
  static std::string formEncode(std::string_view value);
};

}  // namespace wandora
