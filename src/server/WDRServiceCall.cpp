#include "server/WDRServiceCall.h"

#include "server/WDRHttpAPI.h"

namespace wandora {

std::optional<json::Document> WDRServiceCall::postForObject(const WDREndpoint& endpoint,
                                                            const WDRRequestParams& params) {
  auto url = WDRHttpAPI::urlFor(endpoint);
  if (!url) return std::nullopt;
  return postForObject(*url, params);
}

std::optional<json::Document> WDRServiceCall::postForObject(const std::string& url,
                                                            const WDRRequestParams& params) {
  auto text = WDRHttpAPI::postRequest(url, params);
  if (!text) return std::nullopt;
  auto document = json::Document::parse(*text);
  if (!document || !document->root().isObject()) return std::nullopt;
  return document;
}

bool WDRServiceCall::truth(const json::Value& object, std::string_view key) {
  auto value = object.get(key);
  return value && value->asBool().value_or(false);
}

bool WDRServiceCall::isOne(const json::Value& object, std::string_view key) {
  auto value = object.get(key);
  return value && value->asInt64().value_or(0) == 1;
}

}  // namespace wandora
