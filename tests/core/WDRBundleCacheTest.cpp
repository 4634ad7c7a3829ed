/*
 * Checks the settings store. Defaults are loaded from the settings description among the
 * resources, and a value stored later takes precedence over its default. When the description
 * cannot be found, this is only logged and every key stays unset.
 */
#include <gtest/gtest.h>

#include <utility>

#include "core/WDRBundleCache.h"
#include "platform/Log.h"
#include "platform/testing/TestContext.h"

namespace wandora {
namespace {

TEST(WDRBundleCacheTest, DefaultsFromSettingsBundleAndStoredValuesWin) {
  platform::testing::TestContext test;
  // Before the defaults are registered, nothing is known, not even keys the description declares.
  EXPECT_FALSE(WDRBundleCache::getBundleCacheValue(std::string("update_preference")).has_value());
  WDRBundleCache::registerDefaultsFromSettingsBundle();
  // A fresh install: power saving, update reminders and city locating off,
  // commentary played automatically, no travel mode until one is chosen.
  const std::pair<const char*, bool> defaults[] = {{"update_preference", false},
                                                   {"elec_preference", false},
                                                   {"location_preference", false},
                                                   {"autoplay_prefenrence", true}};
  for (const auto& [key, on] : defaults) {
    auto value = WDRBundleCache::getBundleCacheValue(std::string(key));
    ASSERT_TRUE(value.has_value()) << key;
    ASSERT_TRUE(value->is_boolean()) << key;
    EXPECT_EQ(value->get<bool>(), on) << key;
  }
  // Travel mode has no default, so it stays unset until a value is stored.
  EXPECT_FALSE(WDRBundleCache::getBundleCacheValue(std::string("travelmode_preference")).has_value());
  WDRBundleCache::setBundleCacheValue("行车", "travelmode_preference");
  EXPECT_EQ(*WDRBundleCache::getBundleCacheValue(std::string("travelmode_preference")), "行车");
  WDRBundleCache::setBundleCacheValue(true, "elec_preference");
  EXPECT_EQ(WDRBundleCache::boolValue("elec_preference"), true) << "a stored value wins over the default";
  // A null key answers nothing rather than failing, like an unknown key.
  EXPECT_FALSE(WDRBundleCache::getBundleCacheValue(std::nullopt).has_value());
  EXPECT_FALSE(WDRBundleCache::getBundleCacheValue(std::string("no_such_key")).has_value());
}

TEST(WDRBundleCacheTest, MissingSettingsDescriptionOnlyLogs) {
  platform::testing::TestContext test;
  // Points the resources at a folder that does not exist, so the settings description cannot be
  // found.
  test.context().resources = test.home() / "no-resources";
  platform::LogCapture log;
  WDRBundleCache::registerDefaultsFromSettingsBundle();
  // The log text is matched exactly as the code writes it.
  EXPECT_TRUE(log.contains("找不到settingsBundel"));
  EXPECT_FALSE(WDRBundleCache::getBundleCacheValue(std::string("elec_preference")).has_value());
}

}  // namespace
}  // namespace wandora
