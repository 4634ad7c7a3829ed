#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace wandora {

// The user's preferences, with defaults from Settings.bundle/Root.plist.
// Values are read from the preference store at every call, so a change made
// on the settings screen takes effect at the next read.
class WDRBundleCache {
 public:
  static constexpr const char* kUpdatePreference = "update_preference";
  static constexpr const char* kElecPreference = "elec_preference";
  static constexpr const char* kLocationPreference = "location_preference";
  static constexpr const char* kAutoplayPreference = "autoplay_prefenrence";
  static constexpr const char* kTravelModePreference = "travelmode_preference";
  static constexpr const char* kTravelModeWalking = "步行";
  static constexpr const char* kTravelModeDriving = "行车";

  static void registerDefaultsFromSettingsBundle();
  static std::optional<nlohmann::json> getBundleCacheValue(const std::optional<std::string>& key);
  static void setBundleCacheValue(const nlohmann::json& value, const std::string& key);

  // A stored value read as a switch: true, non-zero numbers and "1"/"YES"/"true".
  static std::optional<bool> boolValue(const std::string& key);
};

}  // namespace wandora
