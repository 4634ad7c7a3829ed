#include "screens/microblog/SharePicture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/Bitmap.h"
#include "platform/testing/TestContext.h"

namespace wandora {
namespace {

std::vector<std::uint8_t> bytesOf(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(SharePictureTest, APickedPictureIsWrittenAsAJpegOrNotAtAll) {
  platform::testing::TestContext test;
  const auto png = platform::encodePng(platform::Bitmap{4, 4, std::vector<std::uint8_t>(64, 200)});
  const auto file = (test.home() / "post.png").string();

  EXPECT_EQ(share_picture::write(png, file), file);
  const auto written = bytesOf(file);
  ASSERT_GE(written.size(), 2u);
  EXPECT_EQ(written[0], 0xFF);
  EXPECT_EQ(written[1], 0xD8) << "kept as a JPEG whatever its name says";

  const auto other = (test.home() / "broken.png").string();
  EXPECT_EQ(share_picture::write({1, 2, 3}, other), std::nullopt) << "not a picture";
  EXPECT_FALSE(std::filesystem::exists(other));
  EXPECT_EQ(share_picture::write(png, (test.home() / "no-such-folder" / "x.png").string()), std::nullopt);

  const auto named = std::filesystem::path(share_picture::newFile()).filename().string();
  EXPECT_EQ(named.size(), std::string("20261213174501.png").size()) << named;
}

}  // namespace
}  // namespace wandora
