/*
 * Passes geo requests and value encoding on to the gateway, and reads the map provider's address
 * from configuration.
 */
#include "geo/GeoHttp.h"

#include "core/WDRSysConfig.h"
#include "server/WDRHttpAPI.h"
#include "server/WDRRequestParams.h"

namespace wandora {

std::optional<std::string> GeoHttp::postRequest(const std::string& url,
                                                const std::optional<std::string>& params) {
  return WDRHttpAPI::postRequest(url, params);
}

std::optional<std::string> GeoHttp::mapProviderBase() {
  auto base = WDRSysConfig::getStringValue(kMapProviderKey);
  if (!base || base->empty()) return std::nullopt;
  while (!base->empty() && base->back() == '/')
    base->pop_back();
  return base;
}

std::string GeoHttp::formEncode(std::string_view value) {
  return WDRRequestParams::encode(value);
}

}  // namespace wandora
