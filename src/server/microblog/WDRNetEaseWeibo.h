#pragma once

#include <optional>
#include <string>
#include <utility>

#include "server/microblog/WDRMicroblogResult.h"
#include "server/microblog/WDRMicroblogTokens.h"
#include "server/microblog/WDROAuth1.h"
#include "server/microblog/WDROAuth1Consumer.h"

namespace wandora {

// Client of the NetEase microblog open interface (OAuth 1.0, HMAC-SHA1).
// Its access token is kept in the key store under blog number 0. Every call
// blocks; run it on a worker thread.
class WDRNetEaseWeibo {
 public:
  using Token = WDRMicroblogTokens::TokenPair;

  WDRNetEaseWeibo();
  WDRNetEaseWeibo(std::string base, std::string consumerKey, std::string consumerSecret);

  std::optional<Token> requestToken();
  // "/oauth/authorize?client_type=mobile&oauth_token=" + the request token.
  std::string authorizeUrl(const std::string& requestToken) const;
  std::optional<Token> accessToken(const Token& requestToken, const std::string& pin);

  // The token kept under a blog number.
  static void keepToken(const Token& token, int blog = 0) { WDRMicroblogTokens::setNetEase(token, blog); }
  static std::optional<Token> readToken(int blog = 0) { return WDRMicroblogTokens::netEase(blog); }
  static bool hasToken(int blog = 0) { return readToken(blog).has_value(); }
  static void deleteToken(int blog = 0) { WDRMicroblogTokens::removeNetEase(blog); }

  // "name&identifier" of the account behind the kept token, none on failure.
  std::optional<std::string> userName();
  WDRMicroblogResult follow(const std::string& userId);
  WDRMicroblogResult publish(const std::string& text);
  // Uploads a picture as the part "pic" ("0.jpg", image/jpeg) with a
  // 60-second time-out; the answer's upload_image_url on success.
  std::optional<std::string> uploadPicture(const std::string& pictureBytes);

  // The oauth_* header parameters for a request with the kept token.
  WDROAuth1::Params oauthParamsFor(const std::string& url, const std::string& method,
                                   const WDROAuth1::Params& requestParams = {}) const;

  // The PIN at the end of a page text: the digits after the last non-digit,
  // when there are exactly 7 or 8 of them.
  static std::optional<std::string> pinFromPageText(const std::string& text);
  // The account name and identifier of a user-name answer "name&id"; none
  // without "&" (nothing is stored then).
  static std::optional<std::pair<std::string, std::string>> splitUserName(const std::string& answer);

  const std::string& base() const { return consumer_.base(); }

 private:
  // The consumer pair with the kept token.
  WDROAuth1::Credentials credentials() const;

  WDROAuth1Consumer consumer_;
};

}  // namespace wandora
