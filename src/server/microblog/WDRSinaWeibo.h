#pragma once

#include <optional>
#include <string>

#include "server/microblog/WDRMicroblogResult.h"
#include "server/microblog/WDRMicroblogTokens.h"

namespace wandora {

// Client of the Sina microblog open interface (OAuth 2.0 authorisation
// code). The access token, its user and expiry live in the key store. Every
// network call blocks; run it on a worker thread.
class WDRSinaWeibo {
 public:
  struct User {
    std::string id;
    std::string screenName;
    std::string profileImageUrl;
  };

  WDRSinaWeibo();
  WDRSinaWeibo(std::string base, std::string appKey, std::string appSecret, std::string redirect);

  // The authorisation page the library's web view opens.
  std::string authorizeUrl() const;
  // The authorisation code of a page address that goes to the redirect
  // address, or none (the web view then loads the page).
  std::optional<std::string> codeFromUrl(const std::string& url) const;
  // Exchanges a code for the access token and keeps it; false on failure.
  bool logInWithCode(const std::string& code);

  // An access token is kept and not expired.
  bool isLoggedIn() const;
  void logOut();
  std::string userID() const;

  WDRMicroblogResult userShow(const std::string& uid, User* user = nullptr);
  // statuses/update.json, or statuses/upload.json with the part "pic" when
  // picture bytes are given.
  WDRMicroblogResult update(const std::string& status, const std::optional<std::string>& pictureBytes);
  WDRMicroblogResult follow(const std::string& uid);

  const std::string& base() const { return base_; }

 private:
  std::string accessToken() const;

  std::string base_;
  std::string appKey_;
  std::string appSecret_;
  std::string redirect_;
};

}  // namespace wandora
