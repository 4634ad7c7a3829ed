#pragma once

#include <optional>

#include "core/Json.h"
#include "server/WDRApiEndpoints.h"
#include "server/WDRRequestParams.h"

namespace wandora {

// The common path of the member-side services: post the parameters to the
// endpoint through the gateway and parse the answer. None when there is no
// "Web API" base, no answer, or the answer is not one JSON object.
class WDRServiceCall {
 public:
  static std::optional<json::Document> postForObject(const WDREndpoint& endpoint,
                                                     const WDRRequestParams& params);
  // The same for a full address built by the caller.
  static std::optional<json::Document> postForObject(const std::string& url, const WDRRequestParams& params);

  // A status key read as a truth value: true, non-zero numbers, "true", "1".
  static bool truth(const json::Value& object, std::string_view key);
  // A status key that must be the number 1 (or true).
  static bool isOne(const json::Value& object, std::string_view key);
};

}  // namespace wandora
