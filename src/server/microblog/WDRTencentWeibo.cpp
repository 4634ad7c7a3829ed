#include "server/microblog/WDRTencentWeibo.h"

#include <fstream>
#include <sstream>

#include "core/Json.h"
#include "platform/Log.h"
#include "server/microblog/WDRMicroblogConfig.h"

namespace wandora {
namespace {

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
    : consumer_(std::move(base), std::move(consumerKey), std::move(consumerSecret)) {}

std::optional<WDRTencentWeibo::Token> WDRTencentWeibo::requestToken() {
  return consumer_.fetchToken("cgi-bin/request_token", consumer_.credentials(), {{"oauth_callback", "null"}},
                              "Tencent request token failed");
}

std::string WDRTencentWeibo::authorizeUrl(const std::string& requestToken) const {
  return base() + "cgi-bin/authorize?oauth_token=" + WDROAuth1::percentEncode(requestToken);
}

std::optional<WDRTencentWeibo::Token> WDRTencentWeibo::accessToken(const Token& requestToken,
                                                                   const std::string& verifier) {
  return consumer_.fetchToken("cgi-bin/access_token", consumer_.credentials(requestToken),
                              {{"oauth_verifier", verifier}}, "Tencent access token failed");
}

std::optional<WDRTencentWeibo::UserInfo> WDRTencentWeibo::userInfo(const Token& access) {
  auto result =
      consumer_.signedCall("GET", "api/user/info", {{"format", "json"}}, consumer_.credentials(access));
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
  const auto credentials = consumer_.credentials(access);
  WDROAuth1::Params params{{"format", "json"}, {"content", text}, {"clientip", "127.0.0.1"}};
  if (!picturePath || picturePath->empty())
    return consumer_.signedCall("POST", "api/t/add", params, credentials);

  auto picture = readFile(*picturePath);
  if (!picture) {
    WDRMicroblogResult failed;
    failed.error = "picture file unreadable";
    return failed;
  }
  // Multipart fields are not part of the signature; only the query is.
  auto url = base() + "api/t/add_pic";
  auto oauth = WDROAuth1::signedOAuthParams("POST", url, {}, credentials);
  std::vector<platform::MultipartPart> parts;
  for (const auto& [name, value] : params)
    parts.push_back({name, value, std::nullopt, std::nullopt});
  parts.push_back({"pic", std::move(*picture), "pic.jpg", "image/jpeg"});
  return WDRMicroblogResult::send(
      WDRMicroblogResult::multipartRequest(url, parts, WDROAuth1::authorizationHeader(oauth), 60.0));
}

WDRMicroblogResult WDRTencentWeibo::follow(const Token& access, const std::string& name) {
  return consumer_.signedCall("POST", "api/friends/add", {{"format", "json"}, {"name", name}},
                              consumer_.credentials(access));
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
