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

class GuideSocialData;

// State of the three emulated microblog services, shared by their handlers.
// Tokens, codes and nonces live in memory only; a restart forgets them like
// a real service would forget a revoked application. What the services
// accepted (statuses, follows, uploaded pictures) is also written through
// to the server's social store once one is attached.
class MicroblogWorld {
 public:
  MicroblogWorld();

  // Loads what the store kept and writes every later change through to it.
  void persistIn(GuideSocialData& store);
  // Changes of the accepted state; call with `mutex` held.
  void recordPublished(const PublishedStatus& status);
  // False when the account was already followed.
  bool recordFollow(const std::string& service, const std::string& id);
  // The number of the new picture, from 1.
  std::size_t recordUpload(const std::string& bytes);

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

  // The OAuth 1.0 token exchange both emulated services run alike; tokens
  // start with the service's letter ("tq…" request, "ta…" access, ...).
  struct IssuedToken {
    std::string token;
    std::string secret;
    // "oauth_token=…&oauth_token_secret=…"
    std::string answer() const;
  };
  IssuedToken issueRequestToken(const std::string& service, char letter);
  // Trades a granted request token for an access token; none when the token
  // is unknown, not granted yet or granted with another verifier.
  std::optional<IssuedToken> issueAccessToken(const std::string& requestToken, const std::string& verifier,
                                              char letter);

  // Checks the OAuth 1.0 Authorization header of a request: known consumer,
  // HMAC-SHA1 over the request as received, fresh nonce. With `needToken`
  // the token must be a known access token (or request token when
  // `requestToken` is set). Returns the oauth_* parameters, or none.
  std::optional<wandora::WDROAuth1::Params> verify(const httplib::Request& request, const MicroblogApp& app,
                                                   const std::string& prefixPath, bool needToken,
                                                   bool requestToken);

 private:
  GuideSocialData* store_ = nullptr;
};

// Handlers of each emulated service, mounted under their own path prefix
// ("/sina/", "/tencent/", "/netease/").
void mountSinaEmulation(httplib::Server& server, MicroblogWorld& world);
void mountTencentEmulation(httplib::Server& server, MicroblogWorld& world);
void mountNetEaseEmulation(httplib::Server& server, MicroblogWorld& world);

// A form parameter of a request: query, url-encoded body or multipart field.
std::optional<std::string> formValue(const httplib::Request& request, const std::string& name);

// Registers a POST route of an emulation. Its form is read by the HTTP
// library after the server's early checks, so the route refuses (400) texts
// that are not UTF-8 itself, as the guide API does, before anything is stored.
void postText(httplib::Server& server, const std::string& pattern, httplib::Server::Handler handler);
// An OAuth parameter by name.
std::optional<std::string> oauthValue(const wandora::WDROAuth1::Params& params, const std::string& name);

}  // namespace guide
