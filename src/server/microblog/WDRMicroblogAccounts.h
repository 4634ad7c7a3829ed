#pragma once

#include <optional>
#include <string>

#include "server/microblog/WDRNetEaseWeibo.h"
#include "server/microblog/WDRTencentWeibo.h"

namespace wandora {

// Binding, switching and unbinding the microblog accounts, and the NetEase
// share, as the authorisation, share and settings screens use them. Names
// and identifiers go to the session's store values; tokens only to the key
// store. Blocking: call on a worker thread.
class WDRMicroblogAccounts {
 public:
  static constexpr const char* kSinaName = "SINA_WEIBO_KEY";
  static constexpr const char* kTencentName = "QQ_WEIBO_KEY";
  static constexpr const char* kTencentId = "QQ_WEIBO_ID";
  static constexpr const char* kNetEaseName = "WY_WEIBO_KEY";
  static constexpr const char* kNetEaseId = "WY_WEIBO_ID";
  static constexpr const char* kNetEaseLastText = "WY_LASTCONTEXT_KEY";
  static constexpr const char* kNetEaseMentions = "@漫途客官方 @漫途客";

  // Tencent authorisation finished with a verifier: keeps the access token,
  // stores the account's name and openid, and returns the user record (for
  // the member log-in). None when the token or the record cannot be had.
  static std::optional<WDRTencentWeibo::UserInfo> completeTencent(WDRTencentWeibo& client,
                                                                  const WDRTencentWeibo::Token& requestToken,
                                                                  const std::string& verifier);
  // NetEase authorisation finished with a PIN: keeps the token under blog 0,
  // stores name and identifier (nothing when the answer has no "&"), and
  // follows the guide's own account. False when no token came back.
  static bool completeNetEase(WDRNetEaseWeibo& client, const WDRNetEaseWeibo::Token& requestToken,
                              const std::string& pin);

  // "切换用户" forgets the name (and the token); "解除绑定" also the identifier.
  static void switchSina();
  static void unbindSina();
  static void switchTencent();
  static void unbindTencent();
  static void switchNetEase();
  static void unbindNetEase();

  enum class ShareOutcome { kShared, kRepeated, kFailed };
  // The NetEase share: the text followed by the mentions; refused before any
  // request when it equals the last shared text. With a picture the picture
  // is uploaded first and its address goes into the text (without it when
  // the upload fails). A share the service refused is a failure. On success
  // the full text is kept as the last shared text.
  // The Tencent share: the text directly followed by the configured mentions
  // of the guide's Tencent accounts, with the picture file when one is
  // given, published with the kept token. Failed without a token or when
  // the service refused it.
  static ShareOutcome shareToTencent(WDRTencentWeibo& client, const std::string& text,
                                     const std::optional<std::string>& picturePath);
  static ShareOutcome shareToNetEase(WDRNetEaseWeibo& client, const std::string& text,
                                     const std::optional<std::string>& picturePng);
};

}  // namespace wandora
