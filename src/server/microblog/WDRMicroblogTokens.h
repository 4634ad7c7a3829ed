#pragma once

#include <optional>
#include <string>

namespace wandora {

// Access tokens of the three microblog accounts, kept in the platform key
// store only. Tokens never go to the database, the preferences or the log.
class WDRMicroblogTokens {
 public:
  struct TokenPair {
    std::string key;
    std::string secret;
  };
  struct SinaToken {
    std::string accessToken;
    std::string uid;
    long long expiresAt = 0;  // seconds since the epoch, 0 when unknown
  };

  // Tencent (OAuth 1.0 access token and secret).
  static std::optional<TokenPair> tencent();
  static bool setTencent(const TokenPair& token);
  static void removeTencent();

  // NetEase, kept under a blog number (the client only uses 0).
  static std::optional<TokenPair> netEase(int blog = 0);
  static bool setNetEase(const TokenPair& token, int blog = 0);
  static void removeNetEase(int blog = 0);

  // Sina (OAuth 2.0 access token with its user and expiry).
  static std::optional<SinaToken> sina();
  static bool setSina(const SinaToken& token);
  static void removeSina();

  // Earlier versions kept the Tencent token in the preferences "tokenKey"
  // and "tokenSecret". Moves them into the key store (unless it already
  // holds a Tencent token) and deletes them from the preferences; the
  // preferences keep them only if the key store refused the write.
  // Returns true when something was moved.
  static bool migrateLegacyPreferences();

  static constexpr const char* kLegacyTokenKey = "tokenKey";
  static constexpr const char* kLegacyTokenSecret = "tokenSecret";
};

}  // namespace wandora
