#include "platform/SystemServices.h"

#include <gtest/gtest.h>

#include "platform/Bitmap.h"
#include "platform/testing/TestContext.h"

namespace platform {
namespace {

TEST(SystemServicesTest, TokenTextGroupsFourBytesInBrackets) {
  EXPECT_EQ(describeToken({0x0a, 0x1b, 0x2c, 0x3d, 0x4e, 0x5f, 0x60, 0x71}), "<0a1b2c3d 4e5f6071>");
  EXPECT_EQ(describeToken({}), "<>");
}

TEST(SystemServicesTest, LocalPushTokenIsStableAndArrivesOnTheInterfaceThread) {
  testing::TestContext test;
  LocalPushService push;
  std::vector<std::uint8_t> first, second;
  push.registerForRemoteNotifications([&](const auto& token) { first = token; }, nullptr);
  EXPECT_TRUE(first.empty());  // not before the loop runs
  test.settle();
  push.registerForRemoteNotifications([&](const auto& token) { second = token; }, nullptr);
  test.settle();
  EXPECT_EQ(first.size(), 32u);
  EXPECT_EQ(first, second);

  std::string error;
  push.failWith("no push here");
  push.registerForRemoteNotifications(nullptr, [&](const std::string& e) { error = e; });
  test.settle();
  EXPECT_EQ(error, "no push here");
}

TEST(SystemServicesTest, InstalledServicesReplaceTheLinuxOnes) {
  testing::TestContext test;
  auto exit = std::make_shared<RecordingProcessExit>();
  auto opener = std::make_shared<RecordingUrlOpener>();
  test.context().services["processExit"] = exit;
  test.context().services["urlOpener"] = opener;
  processExit().exit(0);
  urlOpener().openURL("tel:123");
  EXPECT_EQ(exit->statuses(), std::vector<int>{0});
  EXPECT_EQ(opener->urls(), std::vector<std::string>{"tel:123"});
}

TEST(BitmapTest, PngRoundTripAndRejectedGarbage) {
  Bitmap bitmap;
  bitmap.width = 3;
  bitmap.height = 2;
  for (int i = 0; i < 6; ++i)
    bitmap.rgba.insert(bitmap.rgba.end(), {std::uint8_t(i * 40), 10, 20, 255});
  auto decoded = decodeBitmap(encodePng(bitmap));
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->rgba, bitmap.rgba);
  EXPECT_FALSE(decodeBitmap({'<', 'h', 't', 'm', 'l', '>'}));
  auto png = encodePng(bitmap);
  png.resize(png.size() / 2);  // a truncated download
  EXPECT_FALSE(decodeBitmap(png));
  auto jpeg = decodeBitmap(encodeJpeg(resizeBitmap(bitmap, 30, 20)));
  ASSERT_TRUE(jpeg);
  EXPECT_EQ(jpeg->width, 30);
  EXPECT_EQ(jpeg->height, 20);
}

}  // namespace
}  // namespace platform
