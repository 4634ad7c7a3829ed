/*
 * Shares the consumer key pair and the base address among OAuth 1 clients. signedCall joins base
 * and path, signs the parameters with WDROAuth1 and sends them as a form with the Authorization
 * header and a 30-second time-out. fetchToken uses signedCall for a GET with no form parameters
 * and parses the answer with parseTokenAnswer.
 */
#include "server/microblog/WDROAuth1Consumer.h"

#include "platform/Log.h"

namespace wandora {
namespace {

constexpr double kTimeout = 30.0;

}  // namespace

WDROAuth1Consumer::WDROAuth1Consumer(std::string base, std::string consumerKey, std::string consumerSecret)
    : base_(std::move(base)),
      consumerKey_(std::move(consumerKey)),
      consumerSecret_(std::move(consumerSecret)) {}

WDROAuth1::Credentials WDROAuth1Consumer::credentials(const std::string& tokenKey,
                                                      const std::string& tokenSecret) const {
  return {consumerKey_, consumerSecret_, tokenKey, tokenSecret};
}

WDRMicroblogResult WDROAuth1Consumer::signedCall(const std::string& method, const std::string& path,
                                                 const WDROAuth1::Params& params,
                                                 const WDROAuth1::Credentials& credentials,
                                                 const WDROAuth1::Params& extraOAuth) const {
  auto url = base_ + path;
  // The same params are both signed and sent as the form, so they must stay identical, or the
  // signature no longer matches what the server receives.
  auto oauth = WDROAuth1::signedOAuthParams(method, url, params, credentials, extraOAuth);
  return WDRMicroblogResult::send(
      WDRMicroblogResult::formRequest(method, url, params, WDROAuth1::authorizationHeader(oauth), kTimeout));
}

std::optional<WDROAuth1Consumer::Token> WDROAuth1Consumer::fetchToken(
    const std::string& path, const WDROAuth1::Credentials& credentials, const WDROAuth1::Params& extraOAuth,
    std::string_view failure) const {
  auto result = signedCall("GET", path, {}, credentials, extraOAuth);
  if (!result.ok) {
    platform::log().warn("{}: {}", failure, result.error);
    return std::nullopt;
  }
  return parseTokenAnswer(result.body);
}

std::optional<WDROAuth1Consumer::Token> WDROAuth1Consumer::parseTokenAnswer(const std::string& text) {
  Token token;
  for (const auto& [name, value] : WDROAuth1::parseQuery(text)) {
    // Later duplicates overwrite earlier ones. A missing secret stays empty, while a missing or
    // empty oauth_token gives none: for example, "oauth_token=ab&oauth_token_secret=cd" gives key
    // ab and secret cd.
    if (name == "oauth_token") token.key = value;
    if (name == "oauth_token_secret") token.secret = value;
  }
  if (token.key.empty()) return std::nullopt;
  return token;
}

}  // namespace wandora
