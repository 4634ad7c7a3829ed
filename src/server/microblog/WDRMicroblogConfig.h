#pragma once

#include <optional>
#include <string>

namespace wandora {

// Configuration of the three microblog services: the vendor applications'
// keys and secrets, the service hosts, and the guide's own accounts. All of
// it comes from Info.plist (or a --config override), never from the code.
class WDRMicroblogConfig {
 public:
  static constexpr const char* kSinaAppKey = "Sina app key";
  static constexpr const char* kSinaAppSecret = "Sina app secret";
  static constexpr const char* kSinaRedirect = "Sina redirect address";
  static constexpr const char* kSinaApi = "Sina API";
  static constexpr const char* kSinaOfficialUid = "Sina official uid";
  static constexpr const char* kTencentConsumerKey = "Tencent consumer key";
  static constexpr const char* kTencentConsumerSecret = "Tencent consumer secret";
  static constexpr const char* kTencentApi = "Tencent API";
  static constexpr const char* kTencentMentions = "Tencent mentions";
  static constexpr const char* kNetEaseConsumerKey = "NetEase consumer key";
  static constexpr const char* kNetEaseConsumerSecret = "NetEase consumer secret";
  static constexpr const char* kNetEaseApi = "NetEase API";
  static constexpr const char* kNetEaseOfficialId = "NetEase official id";

  // A configuration value, or empty text when it is missing.
  static std::string value(const char* key);
  // A service base address with exactly one trailing "/".
  static std::string base(const char* key);
};

}  // namespace wandora
