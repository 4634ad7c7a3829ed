#pragma once

#include <optional>
#include <string>

#include "server/microblog/WDRMicroblogResult.h"
#include "server/microblog/WDROAuth1.h"
#include "server/microblog/WDROAuth1Consumer.h"

namespace wandora {

// Client of the Tencent microblog open interface (OAuth 1.0, HMAC-SHA1).
// Every call blocks; run it on a worker thread.
class WDRTencentWeibo {
 public:
  using Token = WDROAuth1Consumer::Token;
  struct UserInfo {
    std::string name;
    std::string openid;
    std::string nick;
    std::string head;
  };

  // Consumer key, secret and host from the configuration.
  WDRTencentWeibo();
  WDRTencentWeibo(std::string base, std::string consumerKey, std::string consumerSecret);

  // A request token (oauth_token, oauth_token_secret), none on failure.
  std::optional<Token> requestToken();
  // The authorisation page for a request token.
  std::string authorizeUrl(const std::string& requestToken) const;
  std::optional<Token> accessToken(const Token& requestToken, const std::string& verifier);
  // The account behind an access token.
  std::optional<UserInfo> userInfo(const Token& access);
  // Publishes a message, with a picture file when one is given. A message the
  // service refused is a failure.
  WDRMicroblogResult publish(const Token& access, const std::string& text,
                             const std::optional<std::string>& picturePath);
  WDRMicroblogResult follow(const Token& access, const std::string& name);

  // The oauth_verifier of a page address, or none: the query is split at
  // "&", each pair at "=", and only pairs of exactly two parts count.
  static std::optional<std::string> verifierFromUrl(const std::string& url);

  const std::string& base() const { return consumer_.base(); }

 private:
  WDROAuth1Consumer consumer_;
};

}  // namespace wandora
