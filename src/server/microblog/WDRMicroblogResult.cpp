/*
 * Builds the HTTP requests of the microblog clients and turns their answers into a
 * WDRMicroblogResult. formRequest and multipartRequest only assemble a platform::HttpRequest. send
 * performs the request and decides ok from the HTTP status and from the error fields of a JSON
 * object answer.
 */
#include "server/microblog/WDRMicroblogResult.h"

#include "core/Json.h"

namespace wandora {

platform::HttpRequest WDRMicroblogResult::formRequest(const std::string& method, const std::string& url,
                                                      const WDROAuth1::Params& params,
                                                      const std::optional<std::string>& authorization,
                                                      double timeoutSeconds) {
  platform::HttpRequest request;
  request.method = method;
  request.timeoutSeconds = timeoutSeconds;
  auto form = WDROAuth1::formEncode(params);
  if (method == "GET") {
    // GET appends the form to the query, using "&" when the URL already has a "?": "u?a=1" with
    // form "b=2" becomes "u?a=1&b=2". An empty form leaves the URL untouched.
    request.url = form.empty() ? url : url + (url.find('?') == std::string::npos ? "?" : "&") + form;
  } else {
    request.url = url;
    request.body = form;
    request.headers.emplace_back("Content-Type", "application/x-www-form-urlencoded");
  }
  if (authorization) request.headers.emplace_back("Authorization", *authorization);
  return request;
}

platform::HttpRequest WDRMicroblogResult::multipartRequest(const std::string& url,
                                                           const std::vector<platform::MultipartPart>& parts,
                                                           const std::optional<std::string>& authorization,
                                                           double timeoutSeconds) {
  platform::HttpRequest request;
  request.method = "POST";
  request.url = url;
  request.timeoutSeconds = timeoutSeconds;
  auto boundary = platform::HttpClient::makeBoundary(parts);
  request.body = platform::HttpClient::multipartBody(parts, boundary);
  request.headers.emplace_back("Content-Type", "multipart/form-data; boundary=" + boundary);
  if (authorization) request.headers.emplace_back("Authorization", *authorization);
  return request;
}

WDRMicroblogResult WDRMicroblogResult::send(const platform::HttpRequest& request) {
  auto response = platform::http().send(request);
  WDRMicroblogResult result;
  result.status = response.status;
  if (!response.transportOk()) {
    result.error = response.error.value_or("no answer");
    return result;
  }
  result.body = std::move(response.body);
  if (auto document = json::Document::parse(result.body); document && document->root().isObject()) {
    auto root = document->root();
    // error_code takes precedence. "ret" and "errcode" count only when non-zero and no earlier
    // code was set, so {"ret":0,"errcode":5} gives 5.
    if (auto code = root.int32("error_code")) result.errorCode = *code;
    if (auto code = root.int32("ret"); code && *code != 0 && result.errorCode == 0) result.errorCode = *code;
    if (auto code = root.int32("errcode"); code && *code != 0 && result.errorCode == 0)
      result.errorCode = *code;
    if (auto text = root.string("error")) result.error = *text;
    // msg becomes the error text only when a non-zero code was found and no "error" text was. A
    // msg alongside code 0 leaves the call ok.
    if (auto text = root.string("msg"); text && result.errorCode != 0 && result.error.empty())
      result.error = *text;
  }
  // A 2xx answer that is not a JSON object counts as ok, because no error fields are read from it.
  result.ok = response.success() && result.errorCode == 0 && result.error.empty();
  // Every failure gets a non-empty error, for example "HTTP 500" for a bare server error.
  if (!result.ok && result.error.empty()) result.error = "HTTP " + std::to_string(response.status);
  return result;
}

}  // namespace wandora
