/*
 * Talks to the NetEase microblog service over OAuth 1.0 through consumer_, which signs, sends and
 * parses token calls. The default constructor takes the base address, consumer key and consumer
 * secret from WDRMicroblogConfig. Authorisation runs requestToken; the user then opens
 * authorizeUrl, and the PIN read by pinFromPageText goes to accessToken. Later calls sign through
 * credentials, which uses the token that readToken returns for blog 0. uploadPicture builds its
 * own signed multipart request through WDRMicroblogResult.
 */
#include "server/microblog/WDRNetEaseWeibo.h"

#include "core/Json.h"
#include "platform/Log.h"
#include "server/microblog/WDRMicroblogConfig.h"

namespace wandora {
namespace {

// Uploads get 60 seconds, twice the 30-second default of formRequest.
constexpr double kUploadTimeout = 60.0;

}  // namespace

WDRNetEaseWeibo::WDRNetEaseWeibo()
    : WDRNetEaseWeibo(WDRMicroblogConfig::base(WDRMicroblogConfig::kNetEaseApi),
                      WDRMicroblogConfig::value(WDRMicroblogConfig::kNetEaseConsumerKey),
                      WDRMicroblogConfig::value(WDRMicroblogConfig::kNetEaseConsumerSecret)) {}

WDRNetEaseWeibo::WDRNetEaseWeibo(std::string base, std::string consumerKey, std::string consumerSecret)
    : consumer_(std::move(base), std::move(consumerKey), std::move(consumerSecret)) {}

WDROAuth1::Credentials WDRNetEaseWeibo::credentials() const {
  auto token = readToken(0);
  // Without a stored token, calls are signed with the consumer credentials only instead of failing
  // before the request.
  return token ? consumer_.credentials(*token) : consumer_.credentials();
}

std::optional<WDRNetEaseWeibo::Token> WDRNetEaseWeibo::requestToken() {
  return consumer_.fetchToken("oauth/request_token", consumer_.credentials(), {},
                              "NetEase request token failed");
}

std::string WDRNetEaseWeibo::authorizeUrl(const std::string& requestToken) const {
  return base() + "oauth/authorize?client_type=mobile&oauth_token=" + WDROAuth1::percentEncode(requestToken);
}

std::optional<WDRNetEaseWeibo::Token> WDRNetEaseWeibo::accessToken(const Token& requestToken,
                                                                   const std::string& pin) {
  // Signed with the request token, with the PIN added as oauth_verifier.
  return consumer_.fetchToken("oauth/access_token", consumer_.credentials(requestToken),
                              {{"oauth_verifier", pin}}, "NetEase access token failed");
}

std::optional<std::string> WDRNetEaseWeibo::userName() {
  auto result = consumer_.signedCall("GET", "account/verify_credentials.json", {}, credentials());
  if (!result.ok) return std::nullopt;
  auto document = json::Document::parse(result.body);
  if (!document) return std::nullopt;
  auto root = document->root();
  auto name = root.string("screen_name");
  auto id = root.string("id");
  if (!name || !id) return std::nullopt;
  // Joined as "name&id", the form splitUserName takes apart.
  return *name + "&" + *id;
}

WDRMicroblogResult WDRNetEaseWeibo::follow(const std::string& userId) {
  return consumer_.signedCall("POST", "friendships/create.json", {{"user_id", userId}}, credentials());
}

WDRMicroblogResult WDRNetEaseWeibo::publish(const std::string& text) {
  return consumer_.signedCall("POST", "statuses/update.json", {{"status", text}}, credentials());
}

WDROAuth1::Params WDRNetEaseWeibo::oauthParamsFor(const std::string& url, const std::string& method,
                                                  const WDROAuth1::Params& requestParams) const {
  return WDROAuth1::signedOAuthParams(method, url, requestParams, credentials());
}

std::optional<std::string> WDRNetEaseWeibo::uploadPicture(const std::string& pictureBytes) {
  auto url = base() + "statuses/upload.json";
  // The signature covers the method and URL only, with no form fields.
  auto oauth = oauthParamsFor(url, "POST");
  std::vector<platform::MultipartPart> parts{{"pic", pictureBytes, "0.jpg", "image/jpeg"}};
  auto result = WDRMicroblogResult::send(WDRMicroblogResult::multipartRequest(
      url, parts, WDROAuth1::authorizationHeader(oauth), kUploadTimeout));
  if (!result.ok) return std::nullopt;
  auto document = json::Document::parse(result.body);
  if (!document) return std::nullopt;
  // Returns none when the answer lacks upload_image_url, even after a 2xx.
  return document->root().string("upload_image_url");
}

std::optional<std::string> WDRNetEaseWeibo::pinFromPageText(const std::string& text) {
  std::size_t digits = 0;
  for (char c : text)
    digits = (c >= '0' && c <= '9') ? digits + 1 : 0;
  // Only a trailing run of 7 or 8 digits is a PIN. "abc123456789" ends in 9 digits and gives none.
  if (digits != 7 && digits != 8) return std::nullopt;
  return text.substr(text.size() - digits);
}

std::optional<std::pair<std::string, std::string>> WDRNetEaseWeibo::splitUserName(const std::string& answer) {
  auto amp = answer.find('&');
  if (amp == std::string::npos) return std::nullopt;
  auto rest = answer.substr(amp + 1);
  // The identifier stops at a second "&": "ann&42&x" gives ("ann", "42").
  return std::make_pair(answer.substr(0, amp), rest.substr(0, rest.find('&')));
}

}  // namespace wandora
