#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "server/microblog/WDRMicroblogResult.h"
#include "server/microblog/WDRMicroblogTokens.h"
#include "server/microblog/WDROAuth1.h"

namespace wandora {

// What the OAuth 1 microblog clients share: the interface's base address, the
// consumer key pair, signed form calls and the request/access token exchange.
// Every call blocks; run it on a worker thread.
class WDROAuth1Consumer {
 public:
  using Token = WDRMicroblogTokens::TokenPair;

  WDROAuth1Consumer(std::string base, std::string consumerKey, std::string consumerSecret);

  const std::string& base() const { return base_; }
  // The consumer pair with a token pair (none while asking for a request token).
  WDROAuth1::Credentials credentials(const std::string& tokenKey = {},
                                     const std::string& tokenSecret = {}) const;
  WDROAuth1::Credentials credentials(const Token& token) const {
    return credentials(token.key, token.secret);
  }

  // A form call to base + path, signed in the Authorization header.
  WDRMicroblogResult signedCall(const std::string& method, const std::string& path,
                                const WDROAuth1::Params& params, const WDROAuth1::Credentials& credentials,
                                const WDROAuth1::Params& extraOAuth = {}) const;
  // A GET of a token answer at base + path; on failure logs "<failure>: <error>"
  // and gives none.
  std::optional<Token> fetchToken(const std::string& path, const WDROAuth1::Credentials& credentials,
                                  const WDROAuth1::Params& extraOAuth, std::string_view failure) const;

  // oauth_token and oauth_token_secret of a token answer in query form.
  static std::optional<Token> parseTokenAnswer(const std::string& text);

 private:
  std::string base_;
  std::string consumerKey_;
  std::string consumerSecret_;
};

}  // namespace wandora
