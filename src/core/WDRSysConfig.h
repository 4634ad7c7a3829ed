#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Color.h"
#include "platform/Location.h"

namespace wandora {

// Where things are: configuration values shipped with the application
// (Info.plist), the skin description, the folders and files of the data area,
// the network state and the battery-aware location-service factory.
// Every operation may be called from any thread.
class WDRSysConfig {
 public:
  // Configuration keys of Info.plist.
  static constexpr const char* kVersionKey = "CFBundleVersion";
  static constexpr const char* kWebApiKey = "Web API";
  static constexpr const char* kWebSiteKey = "Web site";
  static constexpr const char* kWebDimgKey = "Web dimg";
  static constexpr const char* kAppIdKey = "App Id";
  static constexpr const char* kPackNameKey = "PACK NAME";
  static constexpr const char* kAppMarketKey = "Application  market";
  static constexpr const char* kDataFileKey = "data file";

  static std::optional<std::string> getVersion();
  static std::optional<std::string> getWebAPI();
  static std::optional<std::string> getWebSite();
  static std::optional<std::string> getWebDimg();
  static std::optional<std::string> getAppId();
  static std::optional<std::string> getPackName();
  static std::optional<std::string> getAppMarket();
  // Any configuration value as text (overrides given with --config win).
  static std::optional<std::string> getStringValue(const std::string& key);
  // entry[header][key] of the skin description.
  static std::optional<std::string> getValueWithKey(const std::string& key, const std::string& header);

  // Paths in the data area.
  static std::optional<std::string> getDataFile();
  static std::string getDocumentsPath();
  static std::string getZipForderPath();
  static std::string getImageForderPath();
  static std::string getAudioFolderPath();
  static std::string getExceptionFilePath();
  // The seed package among the resources; none without a "PACK NAME".
  static std::optional<std::string> getPackPath();
  // Zip folder + last path component of name. None or empty text comes back
  // unchanged; a name that would leave the folder ("." or "..") gives none.
  static std::optional<std::string> getZipFilePath(const std::optional<std::string>& name);
  static std::optional<std::string> getImagePath(const std::optional<std::string>& path);
  static std::optional<std::string> getWbImagePath(const std::optional<std::string>& address);
  static std::optional<std::string> getAudioFilePath(const std::optional<std::string>& relativePath);
  // The same inside a given audio folder (getAudioFolderPath(), taken once
  // by callers that place many files).
  static std::optional<std::string> getAudioFilePath(const std::string& audioFolder,
                                                     const std::string& relativePath);

  // Database. Both are implemented by the store library (wandora_store),
  // which programs using them link.
  // Creates every table of the local store that is missing; false when one failed.
  static bool initDataBase();
  // Empties the tables of downloaded content, statistics and store values in
  // one transaction; cities stay (their download marks are reset) and so do
  // favourites the server does not hold yet.
  static bool deleteDBData();
  // The same, keeping the store values under `keptStoreKeys` in the same
  // transaction, so an interruption cannot leave them cleared.
  static bool deleteDBData(const std::vector<std::string>& keptStoreKeys);

  // Device state.
  static bool isNetworkReachable();
  static bool isWiFiConnection();
  static float getCurrentBatteryLevel();
  // A new location-service client, not yet started, whose accuracy follows
  // the battery level when power saving ("elec_preference") is on.
  static std::shared_ptr<platform::LocationManager> getElecLocationManager(
      platform::LocationManagerDelegate* delegate);

  static Color getWDRGreen();
};

// The last path component of a text path or address ("a/b/c.jpg" -> "c.jpg",
// "a/b/" -> "b").
std::string lastPathComponent(const std::string& path);

}  // namespace wandora
