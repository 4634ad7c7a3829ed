/*
 * Holds the shared state of the emulated microblog services and the request checks their handlers
 * use. The constructor fixes each service's application key and secret and the one account it
 * knows. persistIn attaches a store and reloads the accepted statuses, follows and uploads from
 * it; from then on, the record methods append in memory and also write through to that store. The
 * OAuth 1.0 exchange runs in order. issueRequestToken stores a request token with an empty
 * verifier. The verifier must be filled before issueAccessToken will trade that token for an
 * access token. verify then checks each signed call against the token maps and the nonce set, all
 * guarded by `mutex`.
 */
#include "MicroblogWorld.h"

#include <random>

#include "GuideSocialData.h"
#include "RequestChecks.h"

namespace guide {

using wandora::WDROAuth1;

// Fixed credentials and one account per service. A client must use the same key and secret, or its
// signatures fail in verify.
MicroblogWorld::MicroblogWorld() {
  sinaApp = {"3806152077", "c1d95e3b07f6a82d4e19b5c03a7d6f28"};
  tencentApp = {"527318640", "e7b02c95d1a4f63e80c2b7d94f15a36e"};
  netEaseApp = {"Rw7TqMx2VbHs9KdE", "Tg5hNc8PzRw2QmYk7LsVb3XdJf6HpAe9"};
  sinaUser = {"2001001", "西湖旅人", "西湖旅人", "http://tp1.sinaimg.example/2001001/50/1.jpg"};
  tencentUser = {"6F1C2A3B4D5E6F708192A3B4C5D6E7F8", "xihu_traveller", "西湖旅人",
                 "http://app.qlogo.example/mbloghead/1"};
  netEaseUser = {"3001001", "wy_traveller", "西湖旅人", ""};
}

void MicroblogWorld::persistIn(GuideSocialData& store) {
  // The lock is taken because the loaded collections replace what handlers may be reading.
  // Anything recorded before this call is discarded in favour of the store's contents.
  std::lock_guard lock(mutex);
  store_ = &store;
  published = store.emulatedPublished();
  follows = store.emulatedFollows();
  uploadedPictures = store.emulatedUploads();
}

void MicroblogWorld::recordPublished(const PublishedStatus& status) {
  published.push_back(status);
  if (store_ != nullptr) store_->addEmulatedPublished(status);
}

bool MicroblogWorld::recordFollow(const std::string& service, const std::string& id) {
  // Set insertion decides duplicates. An already followed (service, id) pair returns false and is
  // not written to the store again.
  if (!follows.insert({service, id}).second) return false;
  if (store_ != nullptr) store_->addEmulatedFollow(service, id);
  return true;
}

std::size_t MicroblogWorld::recordUpload(const std::string& bytes) {
  uploadedPictures.push_back(bytes);
  if (store_ != nullptr) store_->addEmulatedUpload(bytes);
  // Returns the new count, so the first upload is number 1.
  return uploadedPictures.size();
}

std::string MicroblogWorld::newToken(const std::string& prefix) {
  // One generator per thread, seeded once from random_device, so threads never share generator
  // state. The result is the prefix plus 32 hex characters, for example 34 characters for a
  // two-letter prefix.
  static thread_local std::mt19937_64 random{std::random_device{}()};
  static constexpr char kAlphabet[] = "0123456789abcdef";
  std::string token = prefix;
  for (int i = 0; i < 32; ++i)
    token += kAlphabet[random() % 16];
  return token;
}

std::string MicroblogWorld::IssuedToken::answer() const {
  // Form-encodes the token and secret as the body of a token endpoint answer.
  return wandora::WDROAuth1::formEncode({{"oauth_token", token}, {"oauth_token_secret", secret}});
}

MicroblogWorld::IssuedToken MicroblogWorld::issueRequestToken(const std::string& service, char letter) {
  // The service letter plus 'q' or 's' prefixes the token and the secret. Both are drawn before
  // the lock is taken, since newToken needs no shared state. The entry starts with an empty
  // verifier, so it cannot be traded yet.
  IssuedToken issued{newToken(std::string{letter, 'q'}), newToken(std::string{letter, 's'})};
  std::lock_guard lock(mutex);
  requestTokens[issued.token] = {issued.secret, "", service};
  return issued;
}

std::optional<MicroblogWorld::IssuedToken> MicroblogWorld::issueAccessToken(const std::string& requestToken,
                                                                            const std::string& verifier,
                                                                            char letter) {
  std::lock_guard lock(mutex);
  auto it = requestTokens.find(requestToken);
  // An empty stored verifier means the token is not granted yet. It is refused even when the
  // caller also sends an empty verifier.
  if (it == requestTokens.end() || it->second.verifier.empty() || it->second.verifier != verifier) {
    return std::nullopt;
  }
  // The request token is erased on exchange, so each request token can be traded only once.
  requestTokens.erase(it);
  IssuedToken issued{newToken(std::string{letter, 'a'}), newToken(std::string{letter, 'b'})};
  accessTokens[issued.token] = issued.secret;
  return issued;
}

// Parameters are looked up first, then multipart parts, so a name present in both yields the
// parameter value.
std::optional<std::string> formValue(const httplib::Request& request, const std::string& name) {
  if (request.has_param(name.c_str())) return request.get_param_value(name.c_str());
  if (request.has_file(name.c_str())) return request.get_file_value(name.c_str()).content;
  return std::nullopt;
}

void postText(httplib::Server& server, const std::string& pattern, httplib::Server::Handler handler) {
  // Runs refusedText before the handler. On refusal it sends the reason as a 400 plain-text body,
  // and the handler is never called.
  server.Post(pattern, [handler = std::move(handler)](const httplib::Request& req, httplib::Response& res) {
    if (auto why = refusedText(req)) {
      res.status = 400;
      res.set_content(*why, "text/plain; charset=utf-8");
      return;
    }
    handler(req, res);
  });
}

// Returns the first match in list order. A missing name gives none, which compares unequal to any
// string in verify.
std::optional<std::string> oauthValue(const WDROAuth1::Params& params, const std::string& name) {
  for (const auto& [key, value] : params)
    if (key == name) return value;
  return std::nullopt;
}

std::optional<WDROAuth1::Params> MicroblogWorld::verify(const httplib::Request& request,
                                                        const MicroblogApp& app, const std::string&,
                                                        bool needToken, bool requestToken) {
  auto header = request.get_header_value("Authorization");
  auto oauth = WDROAuth1::parseAuthorizationHeader(header);
  if (!oauth) return std::nullopt;
  // A missing consumer key yields none, which never equals app.key.
  if (oauthValue(*oauth, "oauth_consumer_key") != app.key) return std::nullopt;
  if (oauthValue(*oauth, "oauth_signature_method") != "HMAC-SHA1") return std::nullopt;
  auto signature = oauthValue(*oauth, "oauth_signature");
  auto nonce = oauthValue(*oauth, "oauth_nonce");
  // Both the signature and the nonce are required. The nonce is recorded only after the signature
  // checks out.
  if (!signature || !nonce) return std::nullopt;

  std::string tokenSecret;
  auto token = oauthValue(*oauth, "oauth_token");
  {
    std::lock_guard lock(mutex);
    // The lock covers only the token lookup, and the secret is copied out so that signing runs
    // unlocked. Without needToken the token secret stays empty.
    if (needToken) {
      if (!token) return std::nullopt;
      if (requestToken) {
        auto it = requestTokens.find(*token);
        if (it == requestTokens.end()) return std::nullopt;
        tokenSecret = it->second.secret;
      } else {
        auto it = accessTokens.find(*token);
        if (it == accessTokens.end()) return std::nullopt;
        tokenSecret = it->second;
      }
    }
  }

  // The request as it arrived: its address, the query of its target and an
  // url-encoded body take part in the signature; multipart fields do not.
  std::string url = "http://" + request.get_header_value("Host") + request.path;
  // The query is taken from the raw target, so its encoding is exactly what the client signed.
  auto question = request.target.find('?');
  if (question != std::string::npos) url += request.target.substr(question);
  WDROAuth1::Params params = *oauth;
  auto contentType = request.get_header_value("Content-Type");
  // rfind at position 0 is a prefix test, so a content type with a charset suffix still matches.
  if (contentType.rfind("application/x-www-form-urlencoded", 0) == 0) {
    auto body = WDROAuth1::parseQuery(request.body);
    params.insert(params.end(), body.begin(), body.end());
  }
  auto expected = WDROAuth1::signature(request.method, url, params, app.secret, tokenSecret);
  if (expected != *signature) return std::nullopt;

  std::lock_guard lock(mutex);
  // Nonces are kept per consumer key for the life of the process, so a replayed request fails
  // here. The check comes last, so a request with a bad signature does not use up its nonce.
  if (!usedNonces.insert(app.key + ":" + *nonce).second) return std::nullopt;
  return oauth;
}

}  // namespace guide
