#include <gtest/gtest.h>

#include <filesystem>

#include "GuideSocialData.h"
#include "MicroblogWorld.h"
#include "platform/testing/TestContext.h"

namespace wandora {
namespace {

// What the emulated services accepted is reopened from the social file; the
// tokens are not.
TEST(SocialStoreTest, AcceptedMicroblogStateIsReopenedFromTheFile) {
  platform::testing::TestContext test;
  auto file = test.home() / "social.sqlite";
  const std::string jpeg("\xFF\xD8\x00\x01 jpeg", 9);
  {
    guide::GuideSocialData store(file);
    guide::MicroblogWorld world;
    world.persistIn(store);
    std::lock_guard lock(world.mutex);
    world.recordPublished({"sina", "2001001", "断桥 @漫途客官方", true});
    EXPECT_TRUE(world.recordFollow("sina", "1900000001"));
    EXPECT_FALSE(world.recordFollow("sina", "1900000001"));
    EXPECT_EQ(world.recordUpload(jpeg), 1u);
    world.accessTokens["t"] = "s";
  }
  guide::GuideSocialData store(file);
  guide::MicroblogWorld world;
  world.persistIn(store);
  ASSERT_EQ(world.published.size(), 1u);
  EXPECT_EQ(world.published[0].service, "sina");
  EXPECT_EQ(world.published[0].text, "断桥 @漫途客官方");
  EXPECT_TRUE(world.published[0].withPicture);
  EXPECT_EQ(world.follows, (std::set<std::pair<std::string, std::string>>{{"sina", "1900000001"}}));
  EXPECT_EQ(world.uploadedPictures, std::vector<std::string>{jpeg});
  EXPECT_TRUE(world.accessTokens.empty());
  std::lock_guard lock(world.mutex);
  EXPECT_EQ(world.recordUpload("next"), 2u);
}

}  // namespace
}  // namespace wandora
