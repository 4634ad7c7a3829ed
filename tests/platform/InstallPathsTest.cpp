#include "platform/InstallPaths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "platform/testing/TestContext.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// Sets WANDORA_RESOURCES for one test and restores what was there.
class ResourcesVariable {
 public:
  explicit ResourcesVariable(const std::string& value) {
    if (const char* old = std::getenv("WANDORA_RESOURCES")) previous_ = old;
    setenv("WANDORA_RESOURCES", value.c_str(), 1);
  }
  ~ResourcesVariable() {
    if (previous_)
      setenv("WANDORA_RESOURCES", previous_->c_str(), 1);
    else
      unsetenv("WANDORA_RESOURCES");
  }

 private:
  std::optional<std::string> previous_;
};

TEST(InstallPathsTest, ATestProgramOfTheBuildTreeFindsTheSourceResources) {
  ResourcesVariable none("");
  EXPECT_TRUE(runsFromBuildTree());
  const auto lookup = findResources();
  ASSERT_TRUE(lookup.found) << lookup.notFoundMessage();
  EXPECT_TRUE(fs::exists(*lookup.found / "Info.plist"));
  // The installed layout is tried first, relative to the program.
  ASSERT_FALSE(lookup.looked.empty());
  EXPECT_EQ(lookup.looked.front(), installedDataFolder());
  EXPECT_EQ(installedDataFolder(), (programFolder() / ".." / "share" / "wandora").lexically_normal());
}

TEST(InstallPathsTest, WandoraResourcesOverridesAndIsNamedWhenItHoldsNone) {
  testing::TestContext test;
  const auto own = test.home() / "my resources";
  fs::create_directories(own);
  {
    ResourcesVariable variable(own.string());
    const auto lookup = findResources();
    EXPECT_FALSE(lookup.found) << "a folder without Info.plist holds no resources";
    ASSERT_EQ(lookup.looked.size(), 1u) << "nothing else is tried when the variable is set";
    EXPECT_NE(lookup.notFoundMessage().find(own.string()), std::string::npos) << lookup.notFoundMessage();
    EXPECT_EQ(lookup.notFoundMessage().find('\n'), std::string::npos);
  }
  std::ofstream(own / "Info.plist") << "<plist/>";
  ResourcesVariable variable(own.string());
  EXPECT_EQ(findResources().found, own);
}

}  // namespace
}  // namespace platform
