#include "server/microblog/WDRTencentWeibo.h"

#include <fstream>
#include <sstream>

#include "core/Json.h"
#include "platform/Log.h"
#include "server/microblog/WDRMicroblogConfig.h"

namespace wandora {
namespace {

constexpr double kTimeout = 30.0;

std::optional<std::string> readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::stringstream data;
  data << in.rdbuf();
  return data.str();
}

}  // namespace

WDRTencentWeibo::WDRTencentWeibo()
    : WDRTencentWeibo(WDRMicroblogConfig::base(WDRMicroblogConfig::kTencentApi),
                      WDRMicroblogConfig::value(WDRMicroblogConfig::kTencentConsumerKey),
                      WDRMicroblogConfig::value(WDRMicroblogConfig::kTencentConsumerSecret)) {}

WDRTencentWeibo::WDRTencentWeibo(std::string base, std::string consumerKey, std::string consumerSecret)
    : base_(std::move(base)),
      consumerKey_(std::move(consumerKey)),
      consumerSecret_(std::move(consumerSecret)) {}

WDRMicroblogResult WDRTencentWeibo::signedCall(const std::string& method, const std::string& path,
                                               const WDROAuth1::Params& params,
                                               const WDROAuth1::Credentials& credentials,
                                               const WDROAuth1::Params& extraOAuth) {
  auto url = base_ + path;
  auto oauth = WDROAuth1::signedOAuthParams(method, url, params, credentials, extraOAuth);
  return WDRMicroblogResult::send(
      WDRMicroblogResult::formRequest(method, url, params, WDROAuth1::authorizationHeader(oauth), kTimeout));
}

std::optional<WDRTencentWeibo::Token> WDRTencentWeibo::parseTokenAnswer(const std::string& text) {
  Token token;
  for (const auto& [name, value] : WDROAuth1::parseQuery(text)) {
    if (name == "oauth_token") token.key = value;
    if (name == "oauth_token_secret") token.secret = value;
  }
  if (token.key.empty()) return std::nullopt;
  return token;
}

std::optional<WDRTencentWeibo::Token> WDRTencentWeibo::requestToken() {
  auto result = signedCall("GET", "cgi-bin/request_token", {}, {consumerKey_, consumerSecret_, "", ""},
                           {{"oauth_callback", "null"}});
  if (!result.ok) {
    platform::log().warn("Tencent request token failed: {}", result.error);
    return std::nullopt;
  }
  return parseTokenAnswer(result.body);
}

std::string WDRTencentWeibo::authorizeUrl(const std::string& requestToken) const {
  return base_ + "cgi-bin/authorize?oauth_token=" + WDROAuth1::percentEncode(requestToken);
}

std::optional<WDRTencentWeibo::Token> WDRTencentWeibo::accessToken(const Token& requestToken,
                                                                   const std::string& verifier) {
  auto result = signedCall("GET", "cgi-bin/access_token", {},
                           {consumerKey_, consumerSecret_, requestToken.key, requestToken.secret},
                           {{"oauth_verifier", verifier}});
  if (!result.ok) {
    platform::log().warn("Tencent access token failed: {}", result.error);
    return std::nullopt;
  }
  return parseTokenAnswer(result.body);
}

std::optional<WDRTencentWeibo::UserInfo> WDRTencentWeibo::userInfo(const Token& access) {
  auto result = signedCall("GET", "api/user/info", {{"format", "json"}},
                           {consumerKey_, consumerSecret_, access.key, access.secret});
  if (!result.ok) return std::nullopt;
  auto document = json::Document::parse(result.body);
  if (!document) return std::nullopt;
  auto data = document->root().get("data");
  if (!data || !data->isObject()) return std::nullopt;
  UserInfo info;
  info.name = data->string("name").value_or("");
  info.openid = data->string("openid").value_or("");
  info.nick = data->string("nick").value_or("");
  info.head = data->string("head").value_or("");
  return info;
}

WDRMicroblogResult WDRTencentWeibo::publish(const Token& access, const std::string& text,
                                            const std::optional<std::string>& picturePath) {
  WDROAuth1::Credentials credentials{consumerKey_, consumerSecret_, access.key, access.secret};
  WDROAuth1::Params params{{"format", "json"}, {"content", text}, {"clientip", "127.0.0.1"}};
  if (!picturePath || picturePath->empty()) return signedCall("POST", "api/t/add", params, credentials);

  auto picture = readFile(*picturePath);
  if (!picture) {
    WDRMicroblogResult failed;
    failed.error = "picture file unreadable";
    return failed;
  }
  // Multipart fields are not part of the signature; only the query is.
  auto url = base_ + "api/t/add_pic";
  auto oauth = WDROAuth1::signedOAuthParams("POST", url, {}, credentials);
  std::vector<platform::MultipartPart> parts;
  for (const auto& [name, value] : params)
    parts.push_back({name, value, std::nullopt, std::nullopt});
  parts.push_back({"pic", std::move(*picture), "pic.jpg", "image/jpeg"});
  return WDRMicroblogResult::send(
      WDRMicroblogResult::multipartRequest(url, parts, WDROAuth1::authorizationHeader(oauth), 60.0));
}

WDRMicroblogResult WDRTencentWeibo::follow(const Token& access, const std::string& name) {
  return signedCall("POST", "api/friends/add", {{"format", "json"}, {"name", name}},
                    {consumerKey_, consumerSecret_, access.key, access.secret});
}

std::optional<std::string> WDRTencentWeibo::verifierFromUrl(const std::string& url) {
  auto question = url.find('?');
  if (question == std::string::npos) return std::nullopt;
  std::string query = url.substr(question + 1);
  if (auto hash = query.find('#'); hash != std::string::npos) query.resize(hash);
  std::stringstream pairs(query);
  std::string pair;
  while (std::getline(pairs, pair, '&')) {
    // A pair must split into exactly two parts at "=".
    auto eq = pair.find('=');
    if (eq == std::string::npos || pair.find('=', eq + 1) != std::string::npos) continue;
    if (pair.substr(0, eq) != "oauth_verifier") continue;
    auto value = pair.substr(eq + 1);
    if (value.empty()) return std::nullopt;
    return WDROAuth1::percentDecode(value);
  }
  return std::nullopt;
}

}  // namespace wandora
