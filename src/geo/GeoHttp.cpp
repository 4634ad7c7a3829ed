#include "geo/GeoHttp.h"

#include <memory>

#include "core/WDRSysConfig.h"
#include "platform/Context.h"
#include "platform/Log.h"

#ifdef WANDORA_GEO_HAS_GATEWAY
#include "server/WDRHttpAPI.h"
#endif

namespace wandora {

namespace {
constexpr const char* kServiceName = "geo.post";
}

std::optional<std::string> GeoHttp::postRequest(const std::string& url,
                                                const std::optional<std::string>& params) {
  if (auto replacement = platform::ctx().service<PostFunction>(kServiceName); replacement && *replacement) {
    return (*replacement)(url, params);
  }
#ifdef WANDORA_GEO_HAS_GATEWAY
  return WDRHttpAPI::postRequest(url, params);
#else
  platform::log().warn("no gateway to send {}", url);
  return std::nullopt;
#endif
}

void GeoHttp::setPostFunction(PostFunction function) {
  auto& services = platform::ctx().services;
  if (function) {
    services[kServiceName] = std::make_shared<PostFunction>(std::move(function));
  } else {
    services.erase(kServiceName);
  }
}

std::optional<std::string> GeoHttp::mapProviderBase() {
  auto base = WDRSysConfig::getStringValue(kMapProviderKey);
  if (!base || base->empty()) return std::nullopt;
  while (!base->empty() && base->back() == '/')
    base->pop_back();
  return base;
}

std::string GeoHttp::formEncode(std::string_view value) {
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

}  // namespace wandora
