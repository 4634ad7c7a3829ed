/*
 * Answers configuration questions for the rest of the app. String settings come from the context's
 * override map first and from Info.plist second. Skin values come from sections of
 * imageResource.plist. File locations are built under the documents or resources directory. Both
 * plists are read through the context's lazy store under fixed keys and shared as read-only JSON.
 * The path helpers keep only the last component of the name they are given, so the result lies
 * directly inside the intended folder. The remaining members read reachability, battery and
 * location services from the platform context.
 */
#include "core/WDRSysConfig.h"

#include <cstdlib>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "core/WDRBundleCache.h"
#include "platform/Context.h"
#include "platform/Log.h"
#include "platform/PropertyList.h"

namespace wandora {
namespace {

namespace fs = std::filesystem;

constexpr const char* kInfoPlist = "Info.plist";
constexpr const char* kSkinPlist = "imageResource.plist";

std::shared_ptr<const nlohmann::json> loadPlist(const char* cacheKey, const char* fileName) {
  auto& context = platform::ctx();
  return context.lazy<nlohmann::json>(cacheKey, [&context, fileName]() {
    auto plist = platform::readPropertyList(context.resources / fileName);
    if (!plist) {
      platform::log().warn("could not read {}", (context.resources / fileName).string());
      // An unreadable plist becomes an empty object, so every later find misses and callers get
      // nullopt.
      return std::make_shared<const nlohmann::json>(nlohmann::json::object());
    }
    return std::make_shared<const nlohmann::json>(std::move(*plist));
  });
}

std::optional<std::string> asText(const nlohmann::json& value) {
  if (value.is_string()) return value.get<std::string>();
  // Booleans become "1" or "0" and integers their decimal text. For example, true gives "1" and 42
  // gives "42". Arrays, objects and null give nullopt.
  if (value.is_boolean()) return std::string(value.get<bool>() ? "1" : "0");
  if (value.is_number_integer()) return std::to_string(value.get<long long>());
  // Other numbers use the JSON dump, so 1.5 gives "1.5".
  if (value.is_number()) return value.dump();
  return std::nullopt;
}

std::string documents() { return platform::ctx().documents().string(); }

std::string inDocuments(const char* folder) { return (platform::ctx().documents() / folder).string(); }

// Joins folder and the last component of name, refusing components that
// would name the folder itself or its parent.
std::optional<std::string> joinLastComponent(const std::string& folder, const std::string& name) {
  auto component = lastPathComponent(name);
  // Rejects names whose last component would make the join point at the folder or above it. For
  // example, "a/.." yields "..", which is refused.
  if (component.empty() || component == "." || component == ".." || component == "/") return std::nullopt;
  // What fs::path(folder) / component gives for a component without a
  // separator, without taking both apart: a separator in between unless the
  // folder is empty or already ends with one.
  std::string joined;
  joined.reserve(folder.size() + 1 + component.size());
  joined += folder;
  if (!folder.empty() && folder.back() != '/') joined += '/';
  joined += component;
  return joined;
}

}  // namespace

std::string lastPathComponent(const std::string& path) {
  // Trailing slashes are ignored. For "a/b//", end lands on 'b', the last slash before it is at 1,
  // and the result is "b". A string made only of slashes gives "/", and "" gives "".
  auto end = path.find_last_not_of('/');
  if (end == std::string::npos) return path.empty() ? path : "/";
  auto start = path.find_last_of('/', end);
  return path.substr(start == std::string::npos ? 0 : start + 1, end - (start == std::string::npos ? 0 : start + 1) + 1);
}

std::optional<std::string> WDRSysConfig::getStringValue(const std::string& key) {
  auto& context = platform::ctx();
  // An override wins over Info.plist, so a context can replace any key.
  if (auto it = context.configOverrides.find(key); it != context.configOverrides.end()) return it->second;
  auto info = loadPlist("config.info", kInfoPlist);
  auto it = info->find(key);
  if (it == info->end()) return std::nullopt;
  return asText(*it);
}

std::optional<std::string> WDRSysConfig::getVersion() { return getStringValue(kVersionKey); }
std::optional<std::string> WDRSysConfig::getWebAPI() { return getStringValue(kWebApiKey); }
std::optional<std::string> WDRSysConfig::getWebSite() { return getStringValue(kWebSiteKey); }
std::optional<std::string> WDRSysConfig::getWebDimg() { return getStringValue(kWebDimgKey); }
std::optional<std::string> WDRSysConfig::getAppId() { return getStringValue(kAppIdKey); }
std::optional<std::string> WDRSysConfig::getPackName() { return getStringValue(kPackNameKey); }
std::optional<std::string> WDRSysConfig::getAppMarket() { return getStringValue(kAppMarketKey); }

std::optional<std::string> WDRSysConfig::getValueWithKey(const std::string& key, const std::string& header) {
  auto skin = loadPlist("config.skin", kSkinPlist);
  auto section = skin->find(header);
  if (section == skin->end() || !section->is_object()) return std::nullopt;
  auto value = section->find(key);
  if (value == section->end()) return std::nullopt;
  return asText(*value);
}

std::optional<std::string> WDRSysConfig::getDataFile() {
  auto name = getStringValue(kDataFileKey);
  if (!name) return std::nullopt;
  // The configured name is placed in the documents directory, not among the resources.
  return (platform::ctx().documents() / *name).string();
}

std::string WDRSysConfig::getDocumentsPath() { return documents(); }
std::string WDRSysConfig::getZipForderPath() { return inDocuments("zip"); }
std::string WDRSysConfig::getImageForderPath() { return inDocuments("images"); }
std::string WDRSysConfig::getAudioFolderPath() { return inDocuments("audio"); }
std::string WDRSysConfig::getExceptionFilePath() { return inDocuments("Exception.txt"); }

std::optional<std::string> WDRSysConfig::getPackPath() {
  auto name = getPackName();
  // An empty pack name is treated like a missing one.
  if (!name || name->empty()) return std::nullopt;
  return (platform::ctx().resources / *name).string();
}

std::optional<std::string> WDRSysConfig::getZipFilePath(const std::optional<std::string>& name) {
  // A missing or empty name is passed back unchanged, as nullopt or "".
  if (!name || name->empty()) return name;
  return joinLastComponent(getZipForderPath(), *name);
}

std::optional<std::string> WDRSysConfig::getImagePath(const std::optional<std::string>& path) {
  if (!path || path->empty()) return path;
  return joinLastComponent(getImageForderPath(), *path);
}

std::optional<std::string> WDRSysConfig::getWbImagePath(const std::optional<std::string>& address) {
  if (!address || address->empty()) return address;
  // The address without its scheme-like head, flattened into one file name.
  std::string rest = address->size() > 5 ? address->substr(5) : std::string();
  for (char& c : rest) {
    if (c == '/' || c == '.') c = '_';
  }
  return (fs::path(getImageForderPath()) / (rest + ".png")).string();
}

std::optional<std::string> WDRSysConfig::getAudioFilePath(const std::optional<std::string>& relativePath) {
  // Unlike the zip and image paths, an empty path gives nullopt rather than an empty string.
  if (!relativePath || relativePath->empty()) return std::nullopt;
  return joinLastComponent(getAudioFolderPath(), *relativePath);
}

std::optional<std::string> WDRSysConfig::getAudioFilePath(const std::string& audioFolder,
                                                          const std::string& relativePath) {
  if (relativePath.empty()) return std::nullopt;
  return joinLastComponent(audioFolder, relativePath);
}

bool WDRSysConfig::isNetworkReachable() {
  auto flags = platform::ctx().reachability->flags();
  // Unknown flags count as unreachable, and so does a link that still needs a connection to be set
  // up.
  return flags && flags->reachable && !flags->connectionRequired;
}

bool WDRSysConfig::isWiFiConnection() {
  auto flags = platform::ctx().reachability->flags();
  // Unlike isNetworkReachable, a required connection does not rule out Wi-Fi here.
  return flags && flags->reachable && flags->viaWiFi;
}

float WDRSysConfig::getCurrentBatteryLevel() {
  auto& context = platform::ctx();
  // The lazy entry exists only to switch on battery monitoring before the level is read. Its
  // stored bool is just a marker.
  context.lazy<bool>("battery.monitoring", [&context]() {
    context.battery->enableMonitoring();
    return std::make_shared<const bool>(true);
  });
  return context.battery->level();
}

std::shared_ptr<platform::LocationManager> WDRSysConfig::getElecLocationManager(
    platform::LocationManagerDelegate* delegate) {
  auto& context = platform::ctx();
  auto manager = std::make_shared<platform::LocationManager>(context.locationSource);
  manager->setDelegate(delegate);

  // With power saving off or unset, the manager gets best accuracy and a 5 m filter whatever the
  // charge.
  const bool powerSaving = WDRBundleCache::boolValue(WDRBundleCache::kElecPreference).value_or(false);
  if (!powerSaving) {
    platform::log().info("elec close");
    manager->desiredAccuracy = platform::kLocationAccuracyBest;
    manager->distanceFilter = 5.0;
    return manager;
  }

  const float level = getCurrentBatteryLevel();
  platform::log().info("{:.2f}", level);
  // For example, a level of 0.35 takes the second branch, giving best accuracy and a 10 m filter.
  // A level of 0.1 takes the third, giving ten-metre accuracy and a 50 m filter.
  if (level >= 0.5f) {
    platform::log().info("best");
    // strtod reads the leading number of the version text, so "4.3.1" gives 4.3. Text with no
    // leading number gives 0, which selects kLocationAccuracyBest.
    const double systemVersion = std::strtod(context.device->systemVersion().c_str(), nullptr);
    manager->desiredAccuracy =
        systemVersion >= 4.0 ? platform::kLocationAccuracyBestForNavigation : platform::kLocationAccuracyBest;
    manager->distanceFilter = 5.0;
  } else if (level >= 0.2f) {
    platform::log().info("normal");
    manager->desiredAccuracy = platform::kLocationAccuracyBest;
    manager->distanceFilter = 10.0;
  } else if (level >= 0.0f) {
    platform::log().info("low");
    manager->desiredAccuracy = platform::kLocationAccuracyNearestTenMeters;
    manager->distanceFilter = 50.0;
  }
  // A negative level (charge unknown) keeps the platform's defaults.
  return manager;
}

Color WDRSysConfig::getWDRGreen() { return Color{0.5216, 0.7176, 0.1333, 0.4}; }

}  // namespace wandora
