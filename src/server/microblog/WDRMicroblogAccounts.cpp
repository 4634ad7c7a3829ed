/*
 * Carries out the account steps of the microblog screens on top of the Tencent, NetEase and Sina
 * clients. Completing an authorisation trades the request token for an access token and keeps that
 * token. It then reads the account and writes its name and identifier into the app cache.
 * Switching deletes the cached name and the token. Only unbindTencent also deletes a stored
 * identifier; the other unbind calls do what switching does. The share methods add the mentions to
 * the text and classify the outcome.
 */
#include "server/microblog/WDRMicroblogAccounts.h"

#include "platform/Log.h"
#include "server/WDRAppCache.h"
#include "server/microblog/WDRMicroblogConfig.h"
#include "server/microblog/WDRMicroblogTokens.h"
#include "server/microblog/WDRSinaWeibo.h"

namespace wandora {
namespace {

void store(const char* key, const std::string& value) {
  // setStoreCacheValue takes the value first and the key second.
  WDRAppCache::setStoreCacheValue(value, std::string(key));
}

}  // namespace

std::optional<WDRTencentWeibo::UserInfo> WDRMicroblogAccounts::completeTencent(
    WDRTencentWeibo& client, const WDRTencentWeibo::Token& requestToken, const std::string& verifier) {
  auto access = client.accessToken(requestToken, verifier);
  if (!access) return std::nullopt;
  // The account is read only after the token is kept. A failed keep returns none and stores no
  // name.
  if (!WDRMicroblogTokens::setTencent({access->key, access->secret})) {
    platform::log().warn("the Tencent token could not be kept");
    return std::nullopt;
  }
  auto user = client.userInfo(*access);
  // The token is kept by now, so a failed user lookup leaves it stored but writes no name or
  // openid.
  if (!user) return std::nullopt;
  store(kTencentName, user->name);
  store(kTencentId, user->openid);
  return user;
}

bool WDRMicroblogAccounts::completeNetEase(WDRNetEaseWeibo& client,
                                           const WDRNetEaseWeibo::Token& requestToken,
                                           const std::string& pin) {
  auto access = client.accessToken(requestToken, pin);
  if (!access) return false;
  WDRNetEaseWeibo::keepToken(*access);
  // Name and id are optional: an answer without them still completes the binding.
  if (auto name = client.userName()) {
    if (auto split = WDRNetEaseWeibo::splitUserName(*name)) {
      store(kNetEaseName, split->first);
      store(kNetEaseId, split->second);
    }
  }
  auto official = WDRMicroblogConfig::value(WDRMicroblogConfig::kNetEaseOfficialId);
  // The follow result is not checked. An empty configured id skips the follow.
  if (!official.empty()) client.follow(official);
  return true;
}

void WDRMicroblogAccounts::switchSina() {
  WDRSinaWeibo().logOut();
  WDRAppCache::deleteStoreCache(kSinaName);
}
void WDRMicroblogAccounts::unbindSina() {
  switchSina();
}

void WDRMicroblogAccounts::switchTencent() {
  WDRAppCache::deleteStoreCache(kTencentName);
  WDRMicroblogTokens::removeTencent();
}
void WDRMicroblogAccounts::unbindTencent() {
  WDRAppCache::deleteStoreCache(kTencentId);
  switchTencent();
}

void WDRMicroblogAccounts::switchNetEase() {
  WDRAppCache::deleteStoreCache(kNetEaseName);
  WDRNetEaseWeibo::deleteToken();
}
void WDRMicroblogAccounts::unbindNetEase() {
  switchNetEase();
}

WDRMicroblogAccounts::ShareOutcome WDRMicroblogAccounts::shareToTencent(
    WDRTencentWeibo& client, const std::string& text, const std::optional<std::string>& picturePath) {
  auto token = WDRMicroblogTokens::tencent();
  if (!token) return ShareOutcome::kFailed;
  auto full = text + WDRMicroblogConfig::value(WDRMicroblogConfig::kTencentMentions);
  auto result = client.publish({token->key, token->secret}, full, picturePath);
  if (!result.ok) {
    platform::log().warn("Tencent share refused: {}", result.error);
    return ShareOutcome::kFailed;
  }
  return ShareOutcome::kShared;
}

WDRMicroblogAccounts::ShareOutcome WDRMicroblogAccounts::shareToNetEase(
    WDRNetEaseWeibo& client, const std::string& text, const std::optional<std::string>& picturePng) {
  const std::string full = text + kNetEaseMentions;
  // The check uses the text with mentions and runs before any upload, so a repeated share sends no
  // request.
  if (WDRAppCache::getStoreCacheValue(kNetEaseLastText) == full) return ShareOutcome::kRepeated;
  std::string published = full;
  if (picturePng) {
    auto url = client.uploadPicture(*picturePng);
    // With a picture, the published text differs from full. Text "hi" with upload address U gives
    // "hiU @漫途客官方 @漫途客", and a failed upload gives "hi @漫途客官方 @漫途客".
    published = url ? text + *url + " " + kNetEaseMentions : text + " " + kNetEaseMentions;
  }
  if (!client.publish(published).ok) return ShareOutcome::kFailed;
  // Only full is kept, and only on success, so a failed share can be retried with the same text.
  store(kNetEaseLastText, full);
  return ShareOutcome::kShared;
}

}  // namespace wandora
