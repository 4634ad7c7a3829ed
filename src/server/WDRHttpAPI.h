#pragma once

#include <optional>
#include <string>

#include "server/WDRApiEndpoints.h"
#include "server/WDRRequestParams.h"

namespace wandora {

// The one way to call the guide server: a synchronous form post that hands
// back the answer text. Stateless; callable from any thread but the interface
// thread (it blocks for up to the time-out).
class WDRHttpAPI {
 public:
  static constexpr double kDefaultTimeoutSeconds = 30.0;

  // The answer body, or none on a transport error (logged "Something wrong: "
  // with the error), an empty body or a body that is not UTF-8. The HTTP status
  // is not looked at: an error page comes back as its text.
  static std::optional<std::string> postRequest(const std::string& url,
                                                const std::optional<std::string>& params);
  static std::optional<std::string> postRequest(const std::string& url, const WDRRequestParams& params) {
    return postRequest(url, std::optional<std::string>(params.text()));
  }

  // "Web API" + module + "!" + action + ".action"; none without a "Web API" value.
  static std::optional<std::string> urlFor(const WDREndpoint& endpoint);

  // The request time-out (30 s unless changed, e.g. by tests).
  static double timeoutSeconds();
  static void setTimeoutSeconds(double seconds);

  // Text with every invalid UTF-8 sequence replaced by U+FFFD.
  static std::string lossyUtf8(const std::string& text);
};

}  // namespace wandora
