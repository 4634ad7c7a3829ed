#include "MicroblogWorld.h"

#include <random>

namespace guide {

using wandora::WDROAuth1;

MicroblogWorld::MicroblogWorld() {
  sinaApp = {"3806152077", "c1d95e3b07f6a82d4e19b5c03a7d6f28"};
  tencentApp = {"527318640", "e7b02c95d1a4f63e80c2b7d94f15a36e"};
  netEaseApp = {"Rw7TqMx2VbHs9KdE", "Tg5hNc8PzRw2QmYk7LsVb3XdJf6HpAe9"};
  sinaUser = {"2001001", "西湖旅人", "西湖旅人", "http://tp1.sinaimg.example/2001001/50/1.jpg"};
  tencentUser = {"6F1C2A3B4D5E6F708192A3B4C5D6E7F8", "xihu_traveller", "西湖旅人",
                 "http://app.qlogo.example/mbloghead/1"};
  netEaseUser = {"3001001", "wy_traveller", "西湖旅人", ""};
}

std::string MicroblogWorld::newToken(const std::string& prefix) {
  static thread_local std::mt19937_64 random{std::random_device{}()};
  static constexpr char kAlphabet[] = "0123456789abcdef";
  std::string token = prefix;
  for (int i = 0; i < 32; ++i)
    token += kAlphabet[random() % 16];
  return token;
}

std::optional<std::string> formValue(const httplib::Request& request, const std::string& name) {
  if (request.has_param(name.c_str())) return request.get_param_value(name.c_str());
  if (request.has_file(name.c_str())) return request.get_file_value(name.c_str()).content;
  return std::nullopt;
}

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
  if (oauthValue(*oauth, "oauth_consumer_key") != app.key) return std::nullopt;
  if (oauthValue(*oauth, "oauth_signature_method") != "HMAC-SHA1") return std::nullopt;
  auto signature = oauthValue(*oauth, "oauth_signature");
  auto nonce = oauthValue(*oauth, "oauth_nonce");
  if (!signature || !nonce) return std::nullopt;

  std::string tokenSecret;
  auto token = oauthValue(*oauth, "oauth_token");
  {
    std::lock_guard lock(mutex);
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
  auto question = request.target.find('?');
  if (question != std::string::npos) url += request.target.substr(question);
  WDROAuth1::Params params = *oauth;
  auto contentType = request.get_header_value("Content-Type");
  if (contentType.rfind("application/x-www-form-urlencoded", 0) == 0) {
    auto body = WDROAuth1::parseQuery(request.body);
    params.insert(params.end(), body.begin(), body.end());
  }
  auto expected = WDROAuth1::signature(request.method, url, params, app.secret, tokenSecret);
  if (expected != *signature) return std::nullopt;

  std::lock_guard lock(mutex);
  if (!usedNonces.insert(app.key + ":" + *nonce).second) return std::nullopt;
  return oauth;
}

}  // namespace guide
