#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>

#include "core/WDRBundleCache.h"
#include "core/WDRSysConfig.h"
#include "platform/GpxTrack.h"
#include "screens/common/AudioPlayerBar.h"
#include "screens/map/MapFixture.h"
#include "ui/MapView.h"
#include "ui/SuggestionView.h"

namespace wandora::testing {
namespace {

// Metres north of a latitude, in degrees (a degree of latitude is about 111.2 km).
constexpr double kDegreesPerMetre = 1.0 / 111195.0;

constexpr double kLatA = 30.2500, kLonA = 120.1500;
// B lies 150 m north of A.
constexpr double kLatB = kLatA + 150 * kDegreesPerMetre;

struct AudioGuideTest : MapFixture {
  AudioGuideTest() {
    hotspots = {makeHotspot(1, "西湖", 1, kLatA, kLonA, "a.wav"),
                makeHotspot(2, "雷峰塔", 1, kLatB, kLonA, "b.wav"),
                makeHotspot(3, "茶馆", 3, kLatA - 15 * kDegreesPerMetre, kLonA)};
    nearby = hotspots;
  }
  // A position `metres` north of A.
  void northOfA(double metres) { walkTo(kLatA + metres * kDegreesPerMetre, kLonA); }
};

// One walk: positions (metres north of A) and the commentaries heard, in order.
struct Walk {
  const char* name;
  const char* travelMode;  // nullptr: never chosen
  std::vector<double> steps;
  std::vector<std::string> heard;
};

TEST_F(AudioGuideTest, WalksPlayTheNearestCommentaryOnce) {
  const Walk walks[] = {
      // Far away nothing plays; within 100 m of A (driving radii) A plays.
      {"approach", nullptr, {-2000, -600, -99}, {"a.wav"}},
      // Walking: 99 m is not close enough, 25 m is.
      {"walking radius", "步行", {-99, -40, -25}, {"a.wav"}},
      // Passing A, staying beside it, then reaching B: each once.
      {"pass by", nullptr, {10, 16, 22, 150, 156}, {"a.wav", "b.wav"}},
      // Between the two, B is nearer; once it is over A gets its turn
      // (the one just heard is not repeated while the traveller lingers).
      {"two in range", nullptr, {90, 97}, {"b.wav", "a.wav"}},
      // The tea house (no commentary) is nearest but does not hide A.
      {"no audio file", "步行", {-12}, {"a.wav"}},
      // Back at A after B: what was heard in full is not started again
      // during the visit.
      {"there and back", nullptr, {10, 150, 10, 20}, {"a.wav", "b.wav"}},

  };
  for (const auto& walk : walks) {
    SCOPED_TRACE(walk.name);
    opened.clear();
    WDRAppCache::clearCache();
    if (walk.travelMode)
      WDRBundleCache::setBundleCacheValue(std::string(walk.travelMode),
                                          WDRBundleCache::kTravelModePreference);
    else
      WDRBundleCache::setBundleCacheValue(std::string(WDRBundleCache::kTravelModeDriving),
                                          WDRBundleCache::kTravelModePreference);
    openMapTab();
    for (double metres : walk.steps) {
      northOfA(metres);
      // Each commentary lasts 3 s; the next position comes after it.
      driver.advance(4);
      driver.settle();
    }
    EXPECT_EQ(opened, walk.heard);
    nav.reset();
    driver.window().setRootViewController(nullptr);
    driver.settle();
  }
}

TEST_F(AudioGuideTest, CommentaryIsFetchedAheadAndTheBarShowsWhatPlays) {
  openMapTab();
  northOfA(300);  // within 500 m of A (and of B), outside the play radius
  {
    std::lock_guard lock(mutex);
    EXPECT_EQ(downloaded.size(), 2u);
  }
  EXPECT_TRUE(opened.empty());
  driver.advance(30);  // the 260 m to A take time, even driving
  northOfA(40);
  EXPECT_EQ(opened, std::vector<std::string>{"a.wav"});
  EXPECT_NE(driver.findByText("西湖"), nullptr) << "the player bar names the sight";
  {
    std::lock_guard lock(mutex);
    EXPECT_EQ(downloaded.size(), 2u) << "a file already fetched is not fetched again";
  }
}

TEST_F(AudioGuideTest, AFixCoarserThanThePlayRadiusOnlyFetchesAhead) {
  openMapTab();
  // Beside A, but the fix says it is good to 300 m only.
  driver.deliverLocation(kLatA + 10 * kDegreesPerMetre, kLonA, 300);
  driver.settle();
  EXPECT_TRUE(opened.empty());
  {
    std::lock_guard lock(mutex);
    EXPECT_EQ(downloaded.size(), 2u) << "within the pre-download radius the commentaries are fetched";
  }
  driver.advance(2);
  northOfA(20);
  EXPECT_EQ(opened, std::vector<std::string>{"a.wav"});
}

TEST_F(AudioGuideTest, ATrackWithoutTimesOrAccuracyIsReplayedWithItsDefaultsAndPlays) {
  // Walking; a GPX track with neither times nor dilution of precision: a
  // step a second, each point good to the stated default of 10 m.
  WDRBundleCache::setBundleCacheValue(std::string(WDRBundleCache::kTravelModeWalking),
                                      WDRBundleCache::kTravelModePreference);
  openMapTab();
  std::string gpx = "<gpx version=\"1.1\"><trk><trkseg>";
  for (double metres : {-60.0, -50.0, -40.0, -30.0, -20.0})
    gpx += "<trkpt lat=\"" + std::to_string(kLatA + metres * kDegreesPerMetre) + "\" lon=\"" +
           std::to_string(kLonA) + "\"/>";
  gpx += "</trkseg></trk></gpx>";
  auto track = platform::readGpxTrack(gpx);
  ASSERT_TRUE(track);
  ASSERT_EQ(track->size(), 5u);
  driver.replayTrack(*track, 1);
  for (int second = 0; second < 6; ++second) {
    driver.advance(1);
    driver.settle();
  }
  EXPECT_EQ(opened, std::vector<std::string>{"a.wav"});
}

TEST_F(AudioGuideTest, NothingStartsWhileACommentaryPlays) {
  audioSeconds = 60;
  openMapTab();
  northOfA(10);
  northOfA(150);  // at B while A still plays
  EXPECT_EQ(opened, std::vector<std::string>{"a.wav"});
}

TEST_F(AudioGuideTest, ThePutAwayPlayerGivesTheMapItsPlaceWhileTheGuideWaits) {
  audioSeconds = 60;
  openMapTab();
  auto* map = driver.findKind<ui::MapView>();
  ASSERT_NE(map, nullptr);
  const double top = map->frame().y();
  northOfA(10);
  ASSERT_EQ(opened, std::vector<std::string>{"a.wav"});
  EXPECT_DOUBLE_EQ(map->frame().y(), top - 50);
  // A callout keeps clear of the search and type bars and of the part slid up.
  EXPECT_DOUBLE_EQ(map->coveredTop, 44 + 44 + 50 - top);
  driver.tap(*driver.findByImage(AudioPlayerBar::kHideImage));
  EXPECT_DOUBLE_EQ(map->frame().y(), top);
  EXPECT_DOUBLE_EQ(map->coveredTop, 44 + 44 - top);
  auto* slim = driver.findByAccessibilityLabel("播放进度");
  ASSERT_NE(slim, nullptr);
  northOfA(150);  // at B while A still plays in the slim bar
  EXPECT_EQ(opened, std::vector<std::string>{"a.wav"});
  driver.tap(*slim);
  EXPECT_DOUBLE_EQ(map->frame().y(), top - 50);
}

TEST_F(AudioGuideTest, AFailedDownloadPlaysNothingAndSaysSo) {
  downloadsFail = true;
  openMapTab();
  northOfA(10);
  EXPECT_TRUE(opened.empty());
  EXPECT_NE(driver.findByText("语音讲解下载失败，请稍后再试"), nullptr);
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(WDRSysConfig::getAudioFolderPath()) / "a.wav"));
}

TEST_F(AudioGuideTest, ACommentaryThatCannotBePlayedLeavesTheMapInPlace) {
  appContext.services<MapServices>().downloadFile = [](const std::string&, const std::string& file,
                                                       std::function<void(double)>) {
    std::ofstream(file) << "not a sound";
    return true;
  };
  openMapTab();
  auto* map = driver.findKind<ui::MapView>();
  ASSERT_NE(map, nullptr);
  const double top = map->frame().y();
  northOfA(10);
  EXPECT_TRUE(opened.empty());
  EXPECT_NE(driver.findByText("语音讲解下载失败，请稍后再试"), nullptr);
  EXPECT_DOUBLE_EQ(map->frame().y(), top);
  EXPECT_DOUBLE_EQ(map->coveredTop, 44 + 44 - top);
}

TEST_F(AudioGuideTest, TheGuideSwitchedOffStaysSilentAndTheSwitchSaysSo) {
  openMapTab();
  driver.tap(*driver.findByAccessibilityLabel("自动讲解"));
  EXPECT_NE(driver.findByText("为您关闭自动语音导航讲解,可以节约部分流量"), nullptr);
  EXPECT_NE(driver.findByImage("auto_play_stop.png"), nullptr);
  northOfA(10);
  EXPECT_TRUE(opened.empty());
  driver.advance(5);
  driver.tap(*driver.findByAccessibilityLabel("自动讲解"));
  EXPECT_NE(driver.findByText("为您开启自动语音导航讲解"), nullptr);
  northOfA(20);
  EXPECT_EQ(opened, std::vector<std::string>{"a.wav"});
}

TEST_F(AudioGuideTest, InAnotherCityTheGuideSpeaksAboutThatCity) {
  WDRCity shanghai;
  shanghai.cityId = 3;
  shanghai.pinyin = "shanghai";
  otherCity = shanghai;
  otherCityHotspots = {makeHotspot(9, "外滩", 1, 31.24, 121.49, "bund.wav")};
  locatedCity = "SHANGHAI";
  openMapTab();
  northOfA(5);  // Hangzhou's sight is not the guide's while he is said to be in Shanghai
  EXPECT_TRUE(opened.empty());
  // 170 km in no time is a jump the next fix (a step further) must confirm.
  walkTo(31.2401, 121.49);
  EXPECT_TRUE(opened.empty());
  walkTo(31.24015, 121.49);
  EXPECT_EQ(opened, std::vector<std::string>{"bund.wav"});
  // Leaving for a city without a package: the guide falls silent.
  driver.advance(4);
  locatedCity = "NANJING";
  walkTo(31.2401, 121.49);
  driver.advance(4);
  walkTo(31.2402, 121.49);
  EXPECT_EQ(opened, std::vector<std::string>{"bund.wav"});
}

TEST_F(AudioGuideTest, PlaybackStopsAndIsRecordedWhenTheScreenGoes) {
  audioSeconds = 60;
  openMapTab();
  northOfA(10);
  ASSERT_EQ(opened, std::vector<std::string>{"a.wav"});
  driver.advance(7);
  nav.reset();
  driver.window().setRootViewController(nullptr);
  driver.settle();
  std::lock_guard lock(mutex);
  ASSERT_EQ(listened.size(), 1u);
  EXPECT_EQ(listened[0].first, 1);
  EXPECT_NEAR(listened[0].second, 7, 0.5);
}

}  // namespace
}  // namespace wandora::testing
