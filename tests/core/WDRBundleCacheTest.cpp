#include <gtest/gtest.h>

#include "core/WDRBundleCache.h"
#include "platform/Log.h"
#include "platform/testing/TestContext.h"

namespace wandora {
namespace {

TEST(WDRBundleCacheTest, DefaultsFromSettingsBundleAndStoredValuesWin) {
  platform::testing::TestContext test;
  EXPECT_FALSE(WDRBundleCache::getBundleCacheValue(std::string("update_preference")).has_value());
  WDRBundleCache::registerDefaultsFromSettingsBundle();
  for (const char* key : {"update_preference", "elec_preference", "location_preference", "autoplay_prefenrence"}) {
    auto value = WDRBundleCache::getBundleCacheValue(std::string(key));
    ASSERT_TRUE(value.has_value()) << key;
    EXPECT_TRUE(value->is_boolean()) << key;
  }
  EXPECT_EQ(*WDRBundleCache::getBundleCacheValue(std::string("travelmode_preference")), "步行");
  WDRBundleCache::setBundleCacheValue("行车", "travelmode_preference");
  EXPECT_EQ(*WDRBundleCache::getBundleCacheValue(std::string("travelmode_preference")), "行车");
  EXPECT_FALSE(WDRBundleCache::getBundleCacheValue(std::nullopt).has_value());
  EXPECT_FALSE(WDRBundleCache::getBundleCacheValue(std::string("no_such_key")).has_value());
}

TEST(WDRBundleCacheTest, MissingSettingsDescriptionOnlyLogs) {
  platform::testing::TestContext test;
  test.context().resources = test.home() / "no-resources";
  platform::LogCapture log;
  WDRBundleCache::registerDefaultsFromSettingsBundle();
  EXPECT_TRUE(log.contains("找不到settingsBundel"));
  EXPECT_FALSE(WDRBundleCache::getBundleCacheValue(std::string("elec_preference")).has_value());
}

}  // namespace
}  // namespace wandora
