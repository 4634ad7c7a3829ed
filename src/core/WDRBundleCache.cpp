/*
 * Connects the settings bundle to the platform preference store. Root.plist defaults are
 * registered with the store, and the accessors then read and write through the store on each call.
 * boolValue adds a loose switch reading on top of getBundleCacheValue.
 */
#include "core/WDRBundleCache.h"

#include <filesystem>

#include "platform/Context.h"
#include "platform/Log.h"
#include "platform/PropertyList.h"

namespace wandora {

void WDRBundleCache::registerDefaultsFromSettingsBundle() {
  auto& context = platform::ctx();
  const auto bundle = context.resources / "Settings.bundle";
  if (!std::filesystem::is_directory(bundle)) {
    platform::log().info("找不到settingsBundel");
    return;
  }
  auto root = platform::readPropertyList(bundle / "Root.plist");
  if (!root || !root->is_object()) {
    platform::log().warn("could not read {}", (bundle / "Root.plist").string());
    return;
  }
  auto specifiers = root->find("PreferenceSpecifiers");
  if (specifiers == root->end() || !specifiers->is_array()) return;
  auto defaults = nlohmann::json::object();
  // Each object that has a string Key and a DefaultValue adds one default. Elements that lack
  // either are skipped.
  for (const auto& element : *specifiers) {
    if (!element.is_object()) continue;
    auto key = element.find("Key");
    if (key == element.end() || !key->is_string()) continue;
    auto value = element.find("DefaultValue");
    // When a Key repeats, the last DefaultValue seen wins.
    if (value != element.end()) defaults[key->get<std::string>()] = *value;
  }
  context.preferences->registerDefaults(defaults);
}

std::optional<nlohmann::json> WDRBundleCache::getBundleCacheValue(const std::optional<std::string>& key) {
  // With no key the store is not consulted at all.
  if (!key) return std::nullopt;
  return platform::ctx().preferences->value(*key);
}

void WDRBundleCache::setBundleCacheValue(const nlohmann::json& value, const std::string& key) {
  platform::ctx().preferences->setValue(key, value);
}

std::optional<bool> WDRBundleCache::boolValue(const std::string& key) {
  auto value = getBundleCacheValue(key);
  if (!value) return std::nullopt;
  if (value->is_boolean()) return value->get<bool>();
  if (value->is_number()) return value->get<double>() != 0.0;
  if (value->is_string()) {
    const auto text = value->get<std::string>();
    return text == "1" || text == "YES" || text == "true";
  }
  // Arrays, objects and null read as false, not as absent.
  return false;
}

}  // namespace wandora
