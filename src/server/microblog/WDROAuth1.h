#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace wandora {

// OAuth 1.0 request signing with HMAC-SHA1 (the form both the Tencent and
// the NetEase open interfaces take), and the text helpers around it.
class WDROAuth1 {
 public:
  using Params = std::vector<std::pair<std::string, std::string>>;

  struct Credentials {
    std::string consumerKey;
    std::string consumerSecret;
    std::string token;  // empty before a request token exists
    std::string tokenSecret;
  };

  // Percent-encoding of the OAuth rules: everything but A-Z a-z 0-9 - . _ ~.
  static std::string percentEncode(std::string_view text);
  // Form decoding: "%XX", and "+" as a space unless `plusIsSpace` is false
  // (OAuth header values, where "+" is itself); a broken escape stays as it is.
  static std::string percentDecode(std::string_view text, bool plusIsSpace = true);
  // "a=1&b=2" into decoded pairs, in order; a piece without "=" has an empty value.
  static Params parseQuery(std::string_view query);
  // Pairs encoded and joined with "&" and "=".
  static std::string formEncode(const Params& params);

  // scheme://host[:port]/path with scheme and host in lower case, the default
  // port left out, query and fragment removed.
  static std::string baseStringUri(std::string_view url);
  // METHOD&uri&params: every parameter (including those of the URL's query)
  // encoded, sorted by name then value, joined, and the whole encoded again.
  static std::string signatureBaseString(std::string_view method, std::string_view url, const Params& params);
  // Base64 of HMAC-SHA1 over the base string with "consumerSecret&tokenSecret".
  static std::string signature(std::string_view method, std::string_view url, const Params& params,
                               std::string_view consumerSecret, std::string_view tokenSecret);
  static std::string hmacSha1Base64(std::string_view key, std::string_view text);

  // The oauth_* parameters of one request, signed: consumer key, nonce,
  // signature method, timestamp, token (when there is one), version, plus
  // `extraOAuth` (oauth_callback, oauth_verifier) and oauth_signature.
  // `requestParams` are the query and form parameters that travel with it.
  static Params signedOAuthParams(std::string_view method, std::string_view url, const Params& requestParams,
                                  const Credentials& credentials, const Params& extraOAuth = {},
                                  std::optional<std::string> nonce = std::nullopt,
                                  std::optional<std::int64_t> timestamp = std::nullopt);
  // The value of an Authorization header: OAuth name="value", ...
  static std::string authorizationHeader(const Params& oauthParams, std::string_view realm = {});
  // The oauth_* pairs of an Authorization header value; none when it is no OAuth header.
  static std::optional<Params> parseAuthorizationHeader(std::string_view header);

  static std::string makeNonce();
};

}  // namespace wandora
