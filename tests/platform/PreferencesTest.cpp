#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/Preferences.h"
#include "platform/testing/TestContext.h"

namespace platform {
namespace {

TEST(PreferencesTest, StoredValueWinsOverDefaultAndSurvivesReopen) {
  testing::TestContext test;
  const auto file = test.home() / "prefs.json";
  {
    JsonFilePreferences prefs(file);
    prefs.registerDefaults({{"a", true}, {"b", "步行"}});
    EXPECT_EQ(prefs.value("a"), nlohmann::json(true));
    prefs.setValue("a", false);
    EXPECT_EQ(prefs.value("a"), nlohmann::json(false));
    EXPECT_FALSE(prefs.value("missing").has_value());
  }
  JsonFilePreferences reopened(file);
  EXPECT_EQ(reopened.value("a"), nlohmann::json(false));
  EXPECT_FALSE(reopened.value("b").has_value());  // defaults are not stored
  reopened.removeValue("a");
  EXPECT_FALSE(reopened.value("a").has_value());
}

TEST(PreferencesTest, CorruptFileStartsEmptyWithoutCrashing) {
  testing::TestContext test;
  const auto file = test.home() / "prefs.json";
  std::ofstream(file) << "{not json";
  JsonFilePreferences prefs(file);
  EXPECT_FALSE(prefs.value("a").has_value());
  prefs.setValue("a", 1);
  EXPECT_EQ(JsonFilePreferences(file).value("a"), nlohmann::json(1));
}

TEST(PreferencesTest, AWriteThatFailsKeepsTheStoredValues) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  testing::TestContext test;
  const auto file = test.home() / "prefs.json";
  JsonFilePreferences prefs(file);
  prefs.setValue("autoplay", false);
  // Every write to the temporary file now fails as on a full disk.
  std::filesystem::create_symlink("/dev/full", test.home() / "prefs.json.tmp");
  prefs.setValue("travel mode", "驾车");
  ASSERT_FALSE(std::filesystem::is_symlink(file)) << "the failed write replaced the file";
  EXPECT_EQ(JsonFilePreferences(file).value("autoplay"), nlohmann::json(false));
}

}  // namespace
}  // namespace platform
