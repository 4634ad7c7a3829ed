/*
 * Exercises sweepMediaFolders, which checks the files in the image and audio folders within a time
 * budget and deletes those whose bytes do not fit the folder's kind. One test plants good and bad
 * files of each kind and compares the counts and the survivors. The other shows that a zero budget
 * checks nothing and that a missing folder still counts as a complete sweep.
 */
#include "core/MediaSweep.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/WDRSysConfig.h"
#include "platform/Bitmap.h"
#include "platform/testing/TestContext.h"

namespace wandora {
namespace {

namespace fs = std::filesystem;

// Writes the bytes in binary mode, replacing any earlier contents.
void write(const fs::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

const std::string kLoginPage = "<html><head><title>WLAN Login</title></head><body>登录</body></html>";

TEST(MediaSweepTest, FilesThatAreNotWhatTheirFolderHoldsAreRemovedTheRestStays) {
  platform::testing::TestContext test;
  const fs::path images = WDRSysConfig::getImageForderPath();
  const fs::path audio = WDRSysConfig::getAudioFolderPath();
  fs::create_directories(images);
  fs::create_directories(audio);
  platform::Bitmap square;
  square.width = square.height = 4;
  square.rgba.assign(4 * 4 * 4, 120);
  const auto png = platform::encodePng(square);
  write(images / "good.png", std::string(png.begin(), png.end()));
  write(images / "city_261.jpg", kLoginPage);
  write(images / "full-disk.png", "");
  write(images / "half.png.tmp", kLoginPage);  // a download to resume: not the sweep's
  // Ten bytes of an ID3 tag header followed by padding pass as audio, while the login page under
  // an .mp3 name does not.
  write(audio / "hotspot_1002.mp3", std::string("ID3\x04\0\0\0\0\0\x10", 10) + std::string(64, '\0'));
  write(audio / "hotspot_1003.mp3", kLoginPage);

  const auto figures = sweepMediaFolders(std::chrono::seconds(30));
  EXPECT_TRUE(figures.complete);
  // Five rather than six, because the .tmp file is left out. Of those five, the login page .jpg,
  // the empty .png and the login page .mp3 are the three removed.
  EXPECT_EQ(figures.checked, 5);
  EXPECT_EQ(figures.removed, 3);
  EXPECT_TRUE(fs::exists(images / "good.png"));
  EXPECT_FALSE(fs::exists(images / "city_261.jpg"));
  EXPECT_FALSE(fs::exists(images / "full-disk.png"));
  EXPECT_TRUE(fs::exists(images / "half.png.tmp"));
  EXPECT_TRUE(fs::exists(audio / "hotspot_1002.mp3"));
  EXPECT_FALSE(fs::exists(audio / "hotspot_1003.mp3"));
}

TEST(MediaSweepTest, StopsWhenItsTimeIsUpAndSaysSo) {
  platform::testing::TestContext test;
  fs::create_directories(WDRSysConfig::getAudioFolderPath());
  write(fs::path(WDRSysConfig::getAudioFolderPath()) / "hotspot_1003.mp3", kLoginPage);
  // With no time at all the sweep stops before its first file, reports itself incomplete and
  // deletes nothing.
  const auto figures = sweepMediaFolders(std::chrono::milliseconds(0));
  EXPECT_FALSE(figures.complete);
  EXPECT_EQ(figures.checked, 0);
  EXPECT_TRUE(fs::exists(fs::path(WDRSysConfig::getAudioFolderPath()) / "hotspot_1003.mp3"));
  // Missing folders are nothing to check.
  fs::remove_all(WDRSysConfig::getAudioFolderPath());
  EXPECT_TRUE(sweepMediaFolders(std::chrono::seconds(5)).complete);
}

}  // namespace
}  // namespace wandora
