/*
 * Checks the configuration lookup. Values come from an Info.plist in the resources unless the test
 * context overrides them, and file paths are built under Documents from the last component of a
 * given address. It also checks how reachability and battery level are reported. Finally, it
 * checks how the location manager's accuracy and distance filter follow the power-saving setting,
 * the battery level and the system version.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/WDRBundleCache.h"
#include "core/WDRSysConfig.h"
#include "platform/Log.h"
#include "platform/testing/TestContext.h"

namespace wandora {
namespace {

namespace fs = std::filesystem;

// gtest builds this fixture anew for each test, so every test gets its own context and home.
class WDRSysConfigTest : public ::testing::Test {
 protected:
  platform::testing::TestContext test;
  std::string images() const { return (test.home() / "Documents" / "images").string(); }

  // Resources of our own, so configuration values can be varied per test.
  void useInfoPlist(const std::string& dictBody) {
    auto resources = test.home() / "res";
    fs::create_directories(resources);
    // Only the keys given here exist, so any other configuration value read from this plist is
    // absent.
    std::ofstream(resources / "Info.plist") << "<plist><dict>" << dictBody << "</dict></plist>";
    test.context().resources = resources;
  }
};

TEST_F(WDRSysConfigTest, ShippedConfigurationPointsAtLoopbackGuideServer) {
  ASSERT_TRUE(WDRSysConfig::getWebAPI().has_value());
  // rfind from position 0 can only match at the start, so this asserts a prefix.
  EXPECT_EQ(WDRSysConfig::getWebAPI()->rfind("http://127.0.0.1:", 0), 0u);
  EXPECT_EQ(WDRSysConfig::getWebAPI()->back(), '/');
  EXPECT_TRUE(WDRSysConfig::getWebSite().has_value());
  EXPECT_TRUE(WDRSysConfig::getWebDimg().has_value());
  EXPECT_TRUE(WDRSysConfig::getAppMarket().has_value());
  EXPECT_EQ(WDRSysConfig::getDataFile(), (test.home() / "Documents" / "wandora.sqlite").string());
  EXPECT_FALSE(WDRSysConfig::getStringValue("No Such Key").has_value());
  // The two-argument lookup reads a key inside a named dictionary; the right key in the wrong
  // dictionary, or an unknown dictionary, gives none.
  EXPECT_EQ(WDRSysConfig::getValueWithKey("navBg", "navBar"), "navbar_bg.png");
  EXPECT_FALSE(WDRSysConfig::getValueWithKey("navBg", "tabBar").has_value());
  EXPECT_FALSE(WDRSysConfig::getValueWithKey("x", "nope").has_value());
}

TEST_F(WDRSysConfigTest, OverridesWinAndMissingKeysGiveNone) {
  test.context().configOverrides["Web API"] = "http://127.0.0.1:9/api/";
  EXPECT_EQ(WDRSysConfig::getWebAPI(), "http://127.0.0.1:9/api/");
  // An empty pack name counts as no pack, and the data file and version, which this plist lacks,
  // are absent too.
  useInfoPlist("<key>PACK NAME</key><string></string>");
  EXPECT_FALSE(WDRSysConfig::getPackPath().has_value());
  EXPECT_FALSE(WDRSysConfig::getDataFile().has_value());
  EXPECT_FALSE(WDRSysConfig::getVersion().has_value());
}

TEST_F(WDRSysConfigTest, UnreadableInfoPlistGivesNoneWithoutCrashing) {
  auto resources = test.home() / "bad";
  fs::create_directories(resources);
  std::ofstream(resources / "Info.plist") << "garbage";
  test.context().resources = resources;
  // Text that does not parse as a plist answers none for every key instead of throwing.
  EXPECT_FALSE(WDRSysConfig::getWebAPI().has_value());
  EXPECT_FALSE(WDRSysConfig::getValueWithKey("navBg", "navBar").has_value());
}

TEST_F(WDRSysConfigTest, PackPathJoinsResourcesWithPackName) {
  useInfoPlist("<key>PACK NAME</key><string>seed_261.zip</string>");
  EXPECT_EQ(WDRSysConfig::getPackPath(), (test.home() / "res" / "seed_261.zip").string());
}

TEST_F(WDRSysConfigTest, PathsKeepOnlyTheLastComponent) {
  // Only the last path component is kept, so nested paths and full addresses alike map to a file
  // named by it.
  EXPECT_EQ(WDRSysConfig::getImagePath(std::string("upload/2011/pic.jpg")), images() + "/pic.jpg");
  EXPECT_EQ(WDRSysConfig::getImagePath(std::string("http://h/dimg/a/b.png")), images() + "/b.png");
  // Empty input answers an empty string, whereas a null input or a name whose last part is ..
  // answers none.
  EXPECT_EQ(WDRSysConfig::getImagePath(std::string("")), "");
  EXPECT_FALSE(WDRSysConfig::getImagePath(std::nullopt).has_value());
  EXPECT_FALSE(WDRSysConfig::getImagePath(std::string("a/..")).has_value());
  // The leading ../ parts go with the rest of the directories, so the file stays inside the zip
  // folder.
  EXPECT_EQ(WDRSysConfig::getZipFilePath(std::string("../../etc/hz.zip")),
            (test.home() / "Documents" / "zip" / "hz.zip").string());
  EXPECT_EQ(WDRSysConfig::getZipFilePath(std::string("")), "");
  EXPECT_FALSE(WDRSysConfig::getZipFilePath(std::string("..")).has_value());
  const auto audio = (test.home() / "Documents" / "audio").string();
  EXPECT_EQ(WDRSysConfig::getAudioFilePath(std::string("audio/2012/west_lake.mp3")), audio + "/west_lake.mp3");
  EXPECT_EQ(WDRSysConfig::getAudioFilePath(std::string("../../secret.mp3")), audio + "/secret.mp3");
  EXPECT_FALSE(WDRSysConfig::getAudioFilePath(std::string("..")).has_value());
  EXPECT_FALSE(WDRSysConfig::getAudioFilePath(std::string(".")).has_value());
  // Unlike the image and zip paths, an empty audio name gives none, as do . and ...
  EXPECT_FALSE(WDRSysConfig::getAudioFilePath(std::string("")).has_value());
}

TEST_F(WDRSysConfigTest, MicroblogPicturePathFlattensTheAddress) {
  // The first five characters are dropped, every / and . becomes _, and .png is added:
  // abcde/x/y.jpg becomes /x/y.jpg, then _x_y_jpg.png.
  EXPECT_EQ(WDRSysConfig::getWbImagePath(std::string("abcde/x/y.jpg")), images() + "/_x_y_jpg.png");
  EXPECT_EQ(WDRSysConfig::getWbImagePath(std::string("http://tp1.example.cn/a/b.jpg")),
            images() + "/__tp1_example_cn_a_b_jpg.png");
  // Fewer than five characters leave nothing, so only the extension remains.
  EXPECT_EQ(WDRSysConfig::getWbImagePath(std::string("abc")), images() + "/.png");
  EXPECT_EQ(WDRSysConfig::getWbImagePath(std::string("")), "");
}

TEST_F(WDRSysConfigTest, LastPathComponent) {
  EXPECT_EQ(lastPathComponent("a/b/c.jpg"), "c.jpg");
  // A trailing slash is ignored, and a lone slash is its own last component.
  EXPECT_EQ(lastPathComponent("a/b/"), "b");
  EXPECT_EQ(lastPathComponent("c.jpg"), "c.jpg");
  EXPECT_EQ(lastPathComponent("/"), "/");
  EXPECT_EQ(lastPathComponent(""), "");
}

TEST_F(WDRSysConfigTest, NetworkStateFollowsReachabilityFlags) {
  // The second flag marks the connection as Wi-Fi; with it false, the network is reachable but not
  // Wi-Fi.
  test.reachability().setReachable(true, true);
  EXPECT_TRUE(WDRSysConfig::isNetworkReachable());
  EXPECT_TRUE(WDRSysConfig::isWiFiConnection());
  test.reachability().setReachable(true, false);
  EXPECT_FALSE(WDRSysConfig::isWiFiConnection());
  test.reachability().setReachable(false);
  EXPECT_FALSE(WDRSysConfig::isNetworkReachable());
  test.reachability().setReachable(true);
  // Flags that cannot be read count as unreachable even while the reachable flag is set.
  test.reachability().setUnreadable(true);
  EXPECT_FALSE(WDRSysConfig::isNetworkReachable());
}

TEST_F(WDRSysConfigTest, BatteryMonitoringSwitchedOnAtFirstRead) {
  // Monitoring stays off until the first read turns it on, and that read already gives the level
  // set.
  test.battery().setLevel(0.75f);
  EXPECT_FALSE(test.battery().monitoring());
  EXPECT_FLOAT_EQ(WDRSysConfig::getCurrentBatteryLevel(), 0.75f);
  EXPECT_TRUE(test.battery().monitoring());
}

// One row of the location rule: the power-saving setting, the battery level, the last log line
// expected, and the accuracy and distance filter expected.
struct BatteryCase {
  bool elec;
  float level;
  const char* line;  // branch log line, or nullptr
  double accuracy;
  double filter;
};

TEST_F(WDRSysConfigTest, LocationClientFollowsBatteryRule) {
  // The rows pin the thresholds. At 0.5 and above the manager gets navigation accuracy with filter
  // 5, and from 0.2 up to 0.5 best accuracy with 10. Below 0.2 it gets nearest-ten-meters accuracy
  // with 50, and with power saving off the level is ignored.
  const BatteryCase cases[] = {
      {false, 0.9f, "elec close", platform::kLocationAccuracyBest, 5.0},
      {true, 0.5f, "best", platform::kLocationAccuracyBestForNavigation, 5.0},
      {true, 0.49f, "normal", platform::kLocationAccuracyBest, 10.0},
      {true, 0.2f, "normal", platform::kLocationAccuracyBest, 10.0},
      {true, 0.19f, "low", platform::kLocationAccuracyNearestTenMeters, 50.0},
      {true, 0.0f, "low", platform::kLocationAccuracyNearestTenMeters, 50.0},
      {true, -1.0f, nullptr, platform::LocationManager(nullptr).desiredAccuracy,
       platform::LocationManager(nullptr).distanceFilter},
  };
  platform::LocationManagerDelegate delegate;
  for (const auto& c : cases) {
    WDRBundleCache::setBundleCacheValue(c.elec, "elec_preference");
    test.battery().setLevel(c.level);
    platform::LogCapture log;
    // The manager comes back configured and tied to the delegate, but not yet updating.
    auto manager = WDRSysConfig::getElecLocationManager(&delegate);
    ASSERT_TRUE(manager);
    EXPECT_EQ(manager->delegate(), &delegate);
    EXPECT_FALSE(manager->isUpdatingLocation());
    EXPECT_DOUBLE_EQ(manager->desiredAccuracy, c.accuracy) << c.level;
    EXPECT_DOUBLE_EQ(manager->distanceFilter, c.filter) << c.level;
    const auto lines = log.lines();
    // With power saving on, the first log line is the level with two decimals; at -1 that line is
    // the only one, and the manager keeps its own defaults.
    if (c.elec) {
      ASSERT_FALSE(lines.empty());
      EXPECT_EQ(lines[0], fmt::format("{:.2f}", c.level));
    }
    if (c.line) {
      EXPECT_EQ(lines.back(), c.line) << c.level;
    } else {
      EXPECT_EQ(lines.size(), 1u);
    }
  }
}

TEST_F(WDRSysConfigTest, OldSystemVersionGetsBestAccuracyOnFullBattery) {
  WDRBundleCache::setBundleCacheValue(true, "elec_preference");
  test.battery().setLevel(1.0f);
  // An older system version on a full battery gets best accuracy instead of navigation accuracy.
  test.device().version = "3.2";
  platform::LocationManagerDelegate delegate;
  EXPECT_DOUBLE_EQ(WDRSysConfig::getElecLocationManager(&delegate)->desiredAccuracy,
                   platform::kLocationAccuracyBest);
}

TEST_F(WDRSysConfigTest, BrandColour) {
  // All four components must match exactly.
  EXPECT_EQ(WDRSysConfig::getWDRGreen(), (Color{0.5216, 0.7176, 0.1333, 0.4}));
}

}  // namespace
}  // namespace wandora
