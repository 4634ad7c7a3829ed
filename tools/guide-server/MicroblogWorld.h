#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <httplib.h>

#include "server/microblog/WDROAuth1.h"

namespace guide {

// One application of a microblog service and its accounts.
struct MicroblogApp {
  std::string key;
  std::string secret;
};

struct MicroblogAccount {
  std::string id;
  std::string name;  // account name (Tencent name, NetEase screen name, Sina screen name)
  std::string nick;
  std::string head;
};

// What an emulated service accepted: statuses published and users followed.
struct PublishedStatus {
  std::string service;  // "sina", "tencent", "netease"
  std::string accountId;
  std::string text;
  bool withPicture = false;
};

// State of the three emulated microblog services, shared by their handlers.
// Everything is in memory; a restart forgets the tokens like a real service
// would forget a revoked application.
class MicroblogWorld {
 public:
  MicroblogWorld();

  MicroblogApp sinaApp, tencentApp, netEaseApp;
  MicroblogAccount sinaUser, tencentUser, netEaseUser;

  std::mutex mutex;
  // OAuth 1.0 request tokens: token -> secret, verifier ("" until granted), service.
  struct RequestToken {
    std::string secret;
    std::string verifier;
    std::string service;
  };
  std::map<std::string, RequestToken> requestTokens;
  // OAuth 1.0 access tokens: token -> secret (service-qualified keys).
  std::map<std::string, std::string> accessTokens;
  // Sina authorisation codes and access tokens.
  std::set<std::string> sinaCodes;
  std::set<std::string> sinaTokens;
  std::set<std::string> usedNonces;
  std::vector<PublishedStatus> published;
  std::set<std::pair<std::string, std::string>> follows;  // (service, followed id)
  std::vector<std::string> uploadedPictures;              // NetEase uploads

  std::string newToken(const std::string& prefix);

  // Checks the OAuth 1.0 Authorization header of a request: known consumer,
  // HMAC-SHA1 over the request as received, fresh nonce. With `needToken`
  // the token must be a known access token (or request token when
  // `requestToken` is set). Returns the oauth_* parameters, or none.
  std::optional<wandora::WDROAuth1::Params> verify(const httplib::Request& request, const MicroblogApp& app,
                                                   const std::string& prefixPath, bool needToken,
                                                   bool requestToken);
};

// Handlers of each emulated service, mounted under their own path prefix
// ("/sina/", "/tencent/", "/netease/").
void mountSinaEmulation(httplib::Server& server, MicroblogWorld& world);
void mountTencentEmulation(httplib::Server& server, MicroblogWorld& world);
void mountNetEaseEmulation(httplib::Server& server, MicroblogWorld& world);

// A form parameter of a request: query, url-encoded body or multipart field.
std::optional<std::string> formValue(const httplib::Request& request, const std::string& name);
// An OAuth parameter by name.
std::optional<std::string> oauthValue(const wandora::WDROAuth1::Params& params, const std::string& name);

}  // namespace guide
