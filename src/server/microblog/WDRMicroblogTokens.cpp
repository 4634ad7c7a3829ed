/*
 * Keeps the microblog tokens in the platform key store, one entry per field under fixed names. It
 * also moves a Tencent token left in the preferences into the key store. Tencent and NetEase store
 * a key and secret pair through readPair and writePair, and NetEase's entry names include the blog
 * number. Sina stores its access token, uid and expiry as text entries. The keyStore handle is
 * fetched again in each call, and no state is held between calls.
 */
#include "server/microblog/WDRMicroblogTokens.h"

#include "platform/Context.h"
#include "platform/KeyStore.h"
#include "platform/Log.h"

namespace wandora {
namespace {

constexpr const char* kTencentKey = "microblog.tencent.token";
constexpr const char* kTencentSecret = "microblog.tencent.secret";
constexpr const char* kSinaAccess = "microblog.sina.accessToken";
constexpr const char* kSinaUid = "microblog.sina.uid";
constexpr const char* kSinaExpires = "microblog.sina.expiresAt";

std::string netEaseKey(int blog) {
  // Blog 0 gives "microblog.netease.0.token".
  return "microblog.netease." + std::to_string(blog) + ".token";
}
std::string netEaseSecret(int blog) {
  return "microblog.netease." + std::to_string(blog) + ".secret";
}

std::optional<WDRMicroblogTokens::TokenPair> readPair(const std::string& keyName,
                                                      const std::string& secretName) {
  auto store = platform::keyStore();
  auto key = store->get(keyName);
  auto secret = store->get(secretName);
  // An empty key counts as no token, but an empty secret is accepted. Migration can store a key
  // with an empty secret.
  if (!key || key->empty() || !secret) return std::nullopt;
  return WDRMicroblogTokens::TokenPair{*key, *secret};
}

bool writePair(const std::string& keyName, const std::string& secretName,
               const WDRMicroblogTokens::TokenPair& p) {
  auto store = platform::keyStore();
  // The key is written first. If the secret write then fails, the key stays written and false is
  // returned.
  return store->set(keyName, p.key) && store->set(secretName, p.secret);
}

std::optional<std::string> preferenceText(const std::string& key) {
  auto& preferences = *platform::ctx().preferences;
  auto value = preferences.value(key);
  // A value that is not a string reads as absent, the same as a missing one.
  if (!value || !value->is_string()) return std::nullopt;
  return value->get<std::string>();
}

}  // namespace

std::optional<WDRMicroblogTokens::TokenPair> WDRMicroblogTokens::tencent() {
  return readPair(kTencentKey, kTencentSecret);
}
bool WDRMicroblogTokens::setTencent(const TokenPair& token) {
  return writePair(kTencentKey, kTencentSecret, token);
}
void WDRMicroblogTokens::removeTencent() {
  auto store = platform::keyStore();
  store->remove(kTencentKey);
  store->remove(kTencentSecret);
}

std::optional<WDRMicroblogTokens::TokenPair> WDRMicroblogTokens::netEase(int blog) {
  return readPair(netEaseKey(blog), netEaseSecret(blog));
}
bool WDRMicroblogTokens::setNetEase(const TokenPair& token, int blog) {
  return writePair(netEaseKey(blog), netEaseSecret(blog), token);
}
void WDRMicroblogTokens::removeNetEase(int blog) {
  auto store = platform::keyStore();
  store->remove(netEaseKey(blog));
  store->remove(netEaseSecret(blog));
}

std::optional<WDRMicroblogTokens::SinaToken> WDRMicroblogTokens::sina() {
  auto store = platform::keyStore();
  auto access = store->get(kSinaAccess);
  // The access token alone decides whether a Sina token exists. uid falls back to empty and the
  // expiry to 0.
  if (!access || access->empty()) return std::nullopt;
  SinaToken token;
  token.accessToken = *access;
  token.uid = store->get(kSinaUid).value_or("");
  try {
    // Expiry text that stoll cannot parse, such as "abc" or a number out of range, makes it throw;
    // it then reads as 0, unknown.
    token.expiresAt = std::stoll(store->get(kSinaExpires).value_or("0"));
  } catch (const std::exception&) {
    token.expiresAt = 0;
  }
  return token;
}

bool WDRMicroblogTokens::setSina(const SinaToken& token) {
  auto store = platform::keyStore();
  return store->set(kSinaAccess, token.accessToken) && store->set(kSinaUid, token.uid) &&
         store->set(kSinaExpires, std::to_string(token.expiresAt));
}

void WDRMicroblogTokens::removeSina() {
  auto store = platform::keyStore();
  store->remove(kSinaAccess);
  store->remove(kSinaUid);
  store->remove(kSinaExpires);
}

bool WDRMicroblogTokens::migrateLegacyPreferences() {
  auto& preferences = *platform::ctx().preferences;
  auto key = preferenceText(kLegacyTokenKey);
  auto secret = preferenceText(kLegacyTokenSecret);
  // Presence is checked on the raw values, so an entry that is not text or is empty is still
  // removed below.
  bool present =
      preferences.value(kLegacyTokenKey).has_value() || preferences.value(kLegacyTokenSecret).has_value();
  if (!present) return false;
  bool moved = false;
  // A Tencent token already in the key store takes precedence, and the preference values are then
  // deleted without being moved.
  if (key && !key->empty() && !tencent()) {
    if (!setTencent({*key, secret.value_or("")})) {
      platform::log().warn("could not move the Tencent token into the key store; kept for the next start");
      // Returns before the removal, so the preferences still hold the token for the next attempt.
      return false;
    }
    moved = true;
  }
  preferences.removeValue(kLegacyTokenKey);
  preferences.removeValue(kLegacyTokenSecret);
  return moved;
}

}  // namespace wandora
