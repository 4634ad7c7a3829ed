#include "server/microblog/WDRNetEaseWeibo.h"

#include "core/Json.h"
#include "platform/Log.h"
#include "server/microblog/WDRMicroblogConfig.h"
#include "server/microblog/WDRTencentWeibo.h"

namespace wandora {
namespace {

constexpr double kTimeout = 30.0;
constexpr double kUploadTimeout = 60.0;

}  // namespace

WDRNetEaseWeibo::WDRNetEaseWeibo()
    : WDRNetEaseWeibo(WDRMicroblogConfig::base(WDRMicroblogConfig::kNetEaseApi),
                      WDRMicroblogConfig::value(WDRMicroblogConfig::kNetEaseConsumerKey),
                      WDRMicroblogConfig::value(WDRMicroblogConfig::kNetEaseConsumerSecret)) {}

WDRNetEaseWeibo::WDRNetEaseWeibo(std::string base, std::string consumerKey, std::string consumerSecret)
    : base_(std::move(base)),
      consumerKey_(std::move(consumerKey)),
      consumerSecret_(std::move(consumerSecret)) {}

WDROAuth1::Credentials WDRNetEaseWeibo::credentials() const {
  auto token = readToken(0);
  return {consumerKey_, consumerSecret_, token ? token->key : "", token ? token->secret : ""};
}

WDRMicroblogResult WDRNetEaseWeibo::signedCall(const std::string& method, const std::string& path,
                                               const WDROAuth1::Params& params,
                                               const WDROAuth1::Credentials& credentials,
                                               const WDROAuth1::Params& extraOAuth) {
  auto url = base_ + path;
  auto oauth = WDROAuth1::signedOAuthParams(method, url, params, credentials, extraOAuth);
  return WDRMicroblogResult::send(
      WDRMicroblogResult::formRequest(method, url, params, WDROAuth1::authorizationHeader(oauth), kTimeout));
}

std::optional<WDRNetEaseWeibo::Token> WDRNetEaseWeibo::requestToken() {
  auto result = signedCall("GET", "oauth/request_token", {}, {consumerKey_, consumerSecret_, "", ""});
  if (!result.ok) {
    platform::log().warn("NetEase request token failed: {}", result.error);
    return std::nullopt;
  }
  auto token = WDRTencentWeibo::parseTokenAnswer(result.body);
  if (!token) return std::nullopt;
  return Token{token->key, token->secret};
}

std::string WDRNetEaseWeibo::authorizeUrl(const std::string& requestToken) const {
  return base_ + "oauth/authorize?client_type=mobile&oauth_token=" + WDROAuth1::percentEncode(requestToken);
}

std::optional<WDRNetEaseWeibo::Token> WDRNetEaseWeibo::accessToken(const Token& requestToken,
                                                                   const std::string& pin) {
  auto result = signedCall("GET", "oauth/access_token", {},
                           {consumerKey_, consumerSecret_, requestToken.key, requestToken.secret},
                           {{"oauth_verifier", pin}});
  if (!result.ok) {
    platform::log().warn("NetEase access token failed: {}", result.error);
    return std::nullopt;
  }
  auto token = WDRTencentWeibo::parseTokenAnswer(result.body);
  if (!token) return std::nullopt;
  return Token{token->key, token->secret};
}

std::optional<std::string> WDRNetEaseWeibo::userName() {
  auto result = signedCall("GET", "account/verify_credentials.json", {}, credentials());
  if (!result.ok) return std::nullopt;
  auto document = json::Document::parse(result.body);
  if (!document) return std::nullopt;
  auto root = document->root();
  auto name = root.string("screen_name");
  auto id = root.string("id");
  if (!name || !id) return std::nullopt;
  return *name + "&" + *id;
}

WDRMicroblogResult WDRNetEaseWeibo::follow(const std::string& userId) {
  return signedCall("POST", "friendships/create.json", {{"user_id", userId}}, credentials());
}

WDRMicroblogResult WDRNetEaseWeibo::publish(const std::string& text) {
  return signedCall("POST", "statuses/update.json", {{"status", text}}, credentials());
}

WDROAuth1::Params WDRNetEaseWeibo::oauthParamsFor(const std::string& url, const std::string& method,
                                                  const WDROAuth1::Params& requestParams) const {
  return WDROAuth1::signedOAuthParams(method, url, requestParams, credentials());
}

std::optional<std::string> WDRNetEaseWeibo::uploadPicture(const std::string& pictureBytes) {
  auto url = base_ + "statuses/upload.json";
  auto oauth = oauthParamsFor(url, "POST");
  std::vector<platform::MultipartPart> parts{{"pic", pictureBytes, "0.jpg", "image/jpeg"}};
  auto result = WDRMicroblogResult::send(WDRMicroblogResult::multipartRequest(
      url, parts, WDROAuth1::authorizationHeader(oauth), kUploadTimeout));
  if (!result.ok) return std::nullopt;
  auto document = json::Document::parse(result.body);
  if (!document) return std::nullopt;
  return document->root().string("upload_image_url");
}

std::optional<std::string> WDRNetEaseWeibo::pinFromPageText(const std::string& text) {
  std::size_t digits = 0;
  for (char c : text)
    digits = (c >= '0' && c <= '9') ? digits + 1 : 0;
  if (digits != 7 && digits != 8) return std::nullopt;
  return text.substr(text.size() - digits);
}

std::optional<std::pair<std::string, std::string>> WDRNetEaseWeibo::splitUserName(const std::string& answer) {
  auto amp = answer.find('&');
  if (amp == std::string::npos) return std::nullopt;
  auto rest = answer.substr(amp + 1);
  return std::make_pair(answer.substr(0, amp), rest.substr(0, rest.find('&')));
}

}  // namespace wandora
