#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace wandora {

// How the geo services reach the guide server and the map provider: the
// gateway's request operation, and the map provider's configured address.
class GeoHttp {
 public:
  // Configuration key of the map provider's base address (scheme and host,
  // e.g. "http://127.0.0.1:8600"); geocoding and directions paths follow it.
  static constexpr const char* kMapProviderKey = "Map provider";

  // A synchronous form post through the gateway (WDRHttpAPI).
  static std::optional<std::string> postRequest(const std::string& url,
                                                const std::optional<std::string>& params);

  // The map provider's base address without a trailing "/", or none when
  // the configuration has none.
  static std::optional<std::string> mapProviderBase();

  // A value percent-encoded as UTF-8 form data, as the gateway encodes its
  // parameter values.
  static std::string formEncode(std::string_view value);
};

}  // namespace wandora
