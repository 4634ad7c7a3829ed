/*
 * A Sina OAuth 2 client. authorizeUrl opens the log-in page, codeFromUrl takes the code from the
 * redirect, and logInWithCode exchanges it for a token stored through WDRMicroblogTokens. The
 * later calls read that stored token afresh each time and send it as the access_token form
 * parameter. Form calls time out after 30 seconds and picture uploads after 60.
 */
#include "server/microblog/WDRSinaWeibo.h"

#include <chrono>

#include "core/Json.h"
#include "platform/Log.h"
#include "server/microblog/WDRMicroblogConfig.h"
#include "server/microblog/WDROAuth1.h"

namespace wandora {
namespace {

constexpr double kTimeout = 30.0;
constexpr double kUploadTimeout = 60.0;

// Seconds since the system clock's epoch, the unit of the stored expiry.
long long nowSeconds() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

}  // namespace

WDRSinaWeibo::WDRSinaWeibo()
    : WDRSinaWeibo(WDRMicroblogConfig::base(WDRMicroblogConfig::kSinaApi),
                   WDRMicroblogConfig::value(WDRMicroblogConfig::kSinaAppKey),
                   WDRMicroblogConfig::value(WDRMicroblogConfig::kSinaAppSecret),
                   WDRMicroblogConfig::value(WDRMicroblogConfig::kSinaRedirect)) {}

WDRSinaWeibo::WDRSinaWeibo(std::string base, std::string appKey, std::string appSecret, std::string redirect)
    : base_(std::move(base)),
      appKey_(std::move(appKey)),
      appSecret_(std::move(appSecret)),
      redirect_(std::move(redirect)) {}

std::string WDRSinaWeibo::authorizeUrl() const {
  // formEncode percent-encodes the redirect address, so its ":" and "/" travel escaped.
  return base_ + "oauth2/authorize?" +
         WDROAuth1::formEncode({{"client_id", appKey_},
                                {"redirect_uri", redirect_},
                                {"response_type", "code"},
                                {"display", "mobile"}});
}

std::optional<std::string> WDRSinaWeibo::codeFromUrl(const std::string& url) const {
  // rfind at position 0 is a prefix test, so only navigations to the redirect address are
  // examined.
  if (url.rfind(redirect_, 0) != 0) return std::nullopt;
  auto question = url.find('?');
  if (question == std::string::npos) return std::nullopt;
  for (const auto& [name, value] : WDROAuth1::parseQuery(url.substr(question + 1))) {
    // The first non-empty code wins, and an empty code= is ignored.
    if (name == "code" && !value.empty()) return value;
  }
  return std::nullopt;
}

bool WDRSinaWeibo::logInWithCode(const std::string& code) {
  auto result =
      WDRMicroblogResult::send(WDRMicroblogResult::formRequest("POST", base_ + "oauth2/access_token",
                                                               {{"client_id", appKey_},
                                                                {"client_secret", appSecret_},
                                                                {"grant_type", "authorization_code"},
                                                                {"code", code},
                                                                {"redirect_uri", redirect_}},
                                                               std::nullopt, kTimeout));
  if (!result.ok) {
    platform::log().warn("Sina log-in failed: {}", result.error);
    return false;
  }
  auto document = json::Document::parse(result.body);
  if (!document) return false;
  auto root = document->root();
  WDRMicroblogTokens::SinaToken token;
  token.accessToken = root.string("access_token").value_or("");
  token.uid = root.string("uid").value_or("");
  if (token.accessToken.empty()) return false;
  // For example, expires_in 3600 at time 1000 stores 4600. A missing or non-positive value stores
  // 0, which isLoggedIn treats as never expiring.
  auto expiresIn = root.int64("expires_in").value_or(0);
  token.expiresAt = expiresIn > 0 ? nowSeconds() + expiresIn : 0;
  // The result of storing the token becomes the result of the log-in.
  return WDRMicroblogTokens::setSina(token);
}

bool WDRSinaWeibo::isLoggedIn() const {
  auto token = WDRMicroblogTokens::sina();
  // The comparison is strict, so with expiresAt 4600 the user is already logged out at exactly
  // 4600.
  return token && (token->expiresAt == 0 || token->expiresAt > nowSeconds());
}

void WDRSinaWeibo::logOut() {
  WDRMicroblogTokens::removeSina();
}

std::string WDRSinaWeibo::userID() const {
  auto token = WDRMicroblogTokens::sina();
  // Without a stored token this is empty, and calls then go out with an empty access_token.
  return token ? token->uid : std::string();
}

std::string WDRSinaWeibo::accessToken() const {
  auto token = WDRMicroblogTokens::sina();
  return token ? token->accessToken : std::string();
}

WDRMicroblogResult WDRSinaWeibo::userShow(const std::string& uid, User* user) {
  auto result = WDRMicroblogResult::send(WDRMicroblogResult::formRequest(
      "GET", base_ + "users/show.json", {{"access_token", accessToken()}, {"uid", uid}}, std::nullopt,
      kTimeout));
  // The body is parsed only when a user is to be filled. An unreadable body turns a transport
  // success into a failure, and missing fields become empty strings.
  if (result.ok && user != nullptr) {
    auto document = json::Document::parse(result.body);
    if (!document) {
      result.ok = false;
      result.error = "unreadable answer";
      return result;
    }
    auto root = document->root();
    user->id = root.string("id").value_or("");
    user->screenName = root.string("screen_name").value_or("");
    user->profileImageUrl = root.string("profile_image_url").value_or("");
  }
  return result;
}

WDRMicroblogResult WDRSinaWeibo::update(const std::string& status,
                                        const std::optional<std::string>& pictureBytes) {
  // Without a picture the status goes as a plain form to update.json with the shorter time-out.
  if (!pictureBytes) {
    return WDRMicroblogResult::send(WDRMicroblogResult::formRequest(
        "POST", base_ + "statuses/update.json", {{"access_token", accessToken()}, {"status", status}},
        std::nullopt, kTimeout));
  }
  std::vector<platform::MultipartPart> parts{
      {"access_token", accessToken(), std::nullopt, std::nullopt},
      {"status", status, std::nullopt, std::nullopt},
      {"pic", *pictureBytes, "pic.jpg", "image/jpeg"},
  };
  // With a picture the call goes as multipart to upload.json, the file named "pic.jpg", with the
  // 60-second time-out.
  return WDRMicroblogResult::send(WDRMicroblogResult::multipartRequest(base_ + "statuses/upload.json", parts,
                                                                       std::nullopt, kUploadTimeout));
}

WDRMicroblogResult WDRSinaWeibo::follow(const std::string& uid) {
  return WDRMicroblogResult::send(WDRMicroblogResult::formRequest(
      "POST", base_ + "friendships/create.json", {{"access_token", accessToken()}, {"uid", uid}},
      std::nullopt, kTimeout));
}

}  // namespace wandora
