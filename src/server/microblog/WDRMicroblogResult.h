#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/HttpClient.h"
#include "server/microblog/WDROAuth1.h"

namespace wandora {

// The outcome of one call to a microblog service. A call counts as done only
// when the service answered 2xx and its answer carries no error: a refused
// publish is a failure, never a success.
struct WDRMicroblogResult {
  bool ok = false;
  long status = 0;    // HTTP status, 0 without an answer
  std::string body;   // the answer text
  int errorCode = 0;  // the service's error number ("error_code", "ret", "errcode")
  std::string error;  // the service's error text, or the transport error

  // Sends `request` and classifies the answer. JSON answers are checked for
  // the error fields the three services use.
  static WDRMicroblogResult send(const platform::HttpRequest& request);

  // A form-encoded request (GET: parameters in the query; POST: in the body)
  // with an optional Authorization header.
  static platform::HttpRequest formRequest(const std::string& method, const std::string& url,
                                           const WDROAuth1::Params& params,
                                           const std::optional<std::string>& authorization,
                                           double timeoutSeconds = 30.0);
  // A multipart/form-data POST whose boundary occurs in no part.
  static platform::HttpRequest multipartRequest(const std::string& url,
                                                const std::vector<platform::MultipartPart>& parts,
                                                const std::optional<std::string>& authorization,
                                                double timeoutSeconds);
};

}  // namespace wandora
