#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/WDRSysConfig.h"
#include "screens/channels/WDRHotspotsInfoViewController.h"
#include "screens/common/AudioPlayerBar.h"
#include "screens/common/HotspotAnnotation.h"
#include "screens/common/ScreenNames.h"
#include "screens/guide/TravelFixture.h"
#include "screens/guide/WDRTravelSpotInfoController.h"
#include "screens/guide/WDRTravelSpotMapController.h"
#include "ui/Button.h"
#include "ui/MapView.h"
#include "ui/NotificationCenter.h"
#include "ui/ScreenHelpers.h"
#include "ui/TableView.h"

namespace wandora::testing {
namespace {

struct TravelSpotTest : TravelFixture {
  std::shared_ptr<ui::NavigationController> nav;

  void open(std::int32_t spotId) {
    RecordArguments args;
    args.recordId = spotId;
    nav = showInNavigation(appContext.registry().make(screens::kTravelSpotInfo, args));
    driver.settle();
  }
  ui::Button& button(const std::string& label) {
    return dynamic_cast<ui::Button&>(*driver.findByAccessibilityLabel(label));
  }
  ui::TableView& hotspotList() { return anyView<ui::TableView>(); }
  AudioPlayerBar& player() { return anyView<AudioPlayerBar>(); }
};

TEST_F(TravelSpotTest, ShowsTheIntroductionThenTheHotspotsInItsPlace) {
  spots[801] = westLake();
  open(801);
  EXPECT_EQ(nav->topViewController()->title(), "西湖景区导览");
  EXPECT_NE(driver.findByText("湖上、堤上、山上三条游线，边走边听讲解。"), nullptr);
  EXPECT_TRUE(hotspotList().hidden());
  EXPECT_TRUE(button("景区讲解").enabled());
  EXPECT_NE(driver.findByImage("toAudio1.png"), nullptr);
  EXPECT_NE(driver.findByImage("toMap1.png"), nullptr);

  driver.tapText("景区景点");
  driver.settle();
  ASSERT_FALSE(hotspotList().hidden());
  EXPECT_EQ(driver.findByText("湖上、堤上、山上三条游线，边走边听讲解。"), nullptr);
  EXPECT_EQ(hotspotList().numberOfRows(0), 3);
  EXPECT_NE(driver.findByText("白堤东端的石拱桥。"), nullptr);
  // Hotspots without an introduction say so.
  EXPECT_EQ(driver.findAll([](ui::View& v) { return v.displayedText() == "暂无简介"; }).size(), 2u);

  driver.tapText("景区景点");
  driver.settle();
  EXPECT_TRUE(hotspotList().hidden());
  EXPECT_NE(driver.findByText("湖上、堤上、山上三条游线，边走边听讲解。"), nullptr);
}

TEST_F(TravelSpotTest, ChoosingAHotspotOpensItOnlyWhenDownloaded) {
  spots[801] = westLake();
  auto downloaded = spots[801].hotspotList[0];
  downloaded.isDownload = 1;
  hotspots[1002] = downloaded;
  hotspots[1003] = spots[801].hotspotList[1];  // listed only, isDownload 0
  open(801);
  driver.tapText("景区景点");
  driver.settle();

  driver.selectRow(hotspotList(), {0, 1});
  driver.settle();
  ASSERT_NE(driver.alert(), nullptr);
  EXPECT_EQ(driver.alert()->message(), "该热点尚未下载，请连接网络后到\"个人中心\"下载离线包");
  driver.pressAlertButton("确定");
  EXPECT_EQ(nav->viewControllers().size(), 1u);

  driver.selectRow(hotspotList(), {0, 2});  // not known at all
  driver.settle();
  ASSERT_NE(driver.alert(), nullptr);
  driver.pressAlertButton("确定");

  driver.selectRow(hotspotList(), {0, 0});
  driver.settle();
  EXPECT_NE(dynamic_cast<WDRHotspotsInfoViewController*>(nav->topViewController()), nullptr);
}

TEST_F(TravelSpotTest, ASpotWithoutCommentaryHasItsButtonDisabled) {
  for (const std::optional<std::string>& audio :
       {std::optional<std::string>(), std::optional<std::string>("")}) {
    auto spot = westLake();
    spot.audioPath = audio;
    spots[801] = spot;
    open(801);
    EXPECT_FALSE(button("景区讲解").enabled());
    EXPECT_TRUE(button("景区地图").enabled());
  }
}

TEST_F(TravelSpotTest, ASpotThatCannotBeReadIsReportedAndNothingIsOffered) {
  open(999);
  ASSERT_NE(driver.alert(), nullptr);
  EXPECT_EQ(driver.alert()->message(), WDRTravelSpotInfoController::kLoadFailed);
  driver.pressAlertButton("确定");
  EXPECT_FALSE(button("景区讲解").enabled());
  EXPECT_FALSE(button("景区地图").enabled());
  EXPECT_EQ(ui::currentWaitView(), nullptr);
}

TEST_F(TravelSpotTest, CommentaryAddressIsTheSiteHostWithTheAudioPath) {
  struct Case {
    const char* site;
    const char* audio;
    const char* address;
  } cases[] = {
      {"http://127.0.0.1:8080/site/", "audio/spot_801.mp3",
       "http://127.0.0.1:8080/showAudio/audio/spot_801.mp3"},
      {"http://guide.example/", "/a.mp3", "http://guide.example/showAudio/a.mp3"},
      {"http://guide.example", "a.mp3", "http://guide.example/showAudio/a.mp3"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(WDRTravelSpotInfoController::commentaryAddress(c.site, c.audio), c.address) << c.site;
}

TEST_F(TravelSpotTest, CommentaryIsFetchedOncePlayedAndTheButtonClosesIt) {
  spots[801] = westLake();
  open(801);
  EXPECT_FALSE(player().isActive()) << "never starts by itself";
  driver.tap(button("景区讲解"));
  driver.settle();
  ASSERT_EQ(downloadedUrls.size(), 1u);
  EXPECT_EQ(downloadedUrls[0], "http://127.0.0.1:9/showAudio/audio/spot_801.mp3");
  EXPECT_TRUE(player().isPlaying());
  EXPECT_NE(driver.findByText("西湖景区导览"), nullptr);

  // Put away to its slim bar the commentary goes on, and the button still
  // ends it.
  driver.tap(*driver.findByImage(AudioPlayerBar::kHideImage));
  EXPECT_NE(driver.findByAccessibilityLabel("播放进度"), nullptr);
  EXPECT_TRUE(player().isPlaying());
  driver.tap(button("景区讲解"));
  driver.settle();
  EXPECT_FALSE(player().isActive());
  EXPECT_TRUE(player().hidden());

  // The file is on the device now: the second start plays it at once.
  driver.tap(button("景区讲解"));
  driver.settle();
  EXPECT_EQ(downloadedUrls.size(), 1u);
  EXPECT_TRUE(player().isPlaying());
}

TEST_F(TravelSpotTest, LeavingForTheMapEndsTheCommentary) {
  spots[801] = westLake();
  open(801);
  driver.tap(button("景区讲解"));
  driver.settle();
  auto& spotPlayer = player();
  ASSERT_TRUE(spotPlayer.isPlaying());
  driver.tap(button("景区地图"));
  driver.settle();
  driver.advance(1.0);
  ASSERT_NE(dynamic_cast<WDRTravelSpotMapController*>(nav->topViewController()), nullptr);
  EXPECT_FALSE(spotPlayer.isPlaying());
  EXPECT_FALSE(spotPlayer.isActive());
}

TEST_F(TravelSpotTest, AFailedCommentaryDownloadLeavesNoPlayerBehind) {
  spots[801] = westLake();
  downloadSucceeds = false;
  open(801);
  driver.tap(button("景区讲解"));
  driver.settle();
  EXPECT_FALSE(player().isActive());
  EXPECT_FALSE(std::filesystem::exists(*WDRSysConfig::getAudioFilePath("spot_801.mp3")));
}

TEST_F(TravelSpotTest, TheMapShowsEveryHotspotAroundTheSpotWithoutTheTabBar) {
  spots[801] = westLake();
  int hidden = 0;
  ui::NotificationCenter::defaultCenter().addObserver(this, "HiddenTab", [&hidden](auto&) { ++hidden; });
  open(801);
  driver.tap(button("景区地图"));
  driver.settle();
  ASSERT_NE(dynamic_cast<WDRTravelSpotMapController*>(nav->topViewController()), nullptr);
  EXPECT_EQ(hidden, 1);
  auto& map = *driver.findKind<ui::MapView>();
  EXPECT_NEAR(map.centerCoordinate().latitude, 30.2425, 1e-6);
  EXPECT_NEAR(map.centerCoordinate().longitude, 120.1467, 1e-6);
  ASSERT_EQ(map.annotations().size(), 3u);
  EXPECT_EQ(map.annotations()[1]->title, "雷峰塔");
  // Street map: the shifted pair; satellite: the world pair.
  EXPECT_NEAR(map.annotations()[1]->coordinate.latitude, 30.2316 + 0.002, 1e-9);
  driver.selectSegment(*driver.findKind<ui::SegmentedControl>(), "卫星");
  driver.settle();
  ASSERT_EQ(map.annotations().size(), 3u);
  EXPECT_NEAR(map.annotations()[1]->coordinate.latitude, 30.2316, 1e-9);
  ui::NotificationCenter::defaultCenter().removeObserver(this);
}

// The map and the hotspot detail it opens are both full height: whichever is
// shown last keeps the tab bar hidden, going and coming back.
TEST_F(TravelSpotTest, TheMapAndTheDetailItOpensKeepTheTabBarHidden) {
  spots[801] = westLake();
  auto downloaded = spots[801].hotspotList[1];
  downloaded.isDownload = 1;
  hotspots[downloaded.hotspotId] = downloaded;
  std::vector<std::string> notes;
  auto& center = ui::NotificationCenter::defaultCenter();
  for (const char* name : {"HiddenTab", "ShowTab"})
    center.addObserver(this, name, [&notes, name](auto&) { notes.push_back(name); });
  open(801);
  driver.tap(button("景区地图"));
  driver.settle();
  driver.advance(1.0);
  auto& map = *driver.findKind<ui::MapView>();
  driver.tapAnnotation(map, *map.annotations()[1]);
  driver.settle();
  driver.tapText(downloaded.hotspotName.value_or(""));
  driver.settle();
  driver.advance(1.0);
  ASSERT_NE(dynamic_cast<WDRHotspotsInfoViewController*>(nav->topViewController()), nullptr);
  EXPECT_EQ(notes.back(), "HiddenTab") << "the detail over the map";
  nav->popViewController(true);
  driver.advance(1.0);
  driver.settle();
  ASSERT_NE(dynamic_cast<WDRTravelSpotMapController*>(nav->topViewController()), nullptr);
  EXPECT_EQ(notes.back(), "HiddenTab") << "back on the map";
  center.removeObserver(this);
}

TEST_F(TravelSpotTest, APlayButtonOnTheMapPlaysTheHotspotItNames) {
  auto spot = westLake();
  spot.hotspotList[1].audioPath = "audio/hotspot_1003.mp3";
  spots[801] = spot;
  open(801);
  driver.tap(button("景区地图"));
  driver.settle();
  auto& map = *driver.findKind<ui::MapView>();
  driver.tapAnnotation(map, *map.annotations()[1]);
  driver.settle();
  auto* play = driver.findByImage("bof.png");
  ASSERT_NE(play, nullptr);
  driver.tap(*play);
  driver.settle();
  ASSERT_EQ(downloadedUrls.size(), 1u);
  EXPECT_EQ(downloadedUrls[0], "http://127.0.0.1:9/site/audio/hotspot_1003.mp3");
  auto* mapPlayer = driver.findKind<AudioPlayerBar>();
  ASSERT_NE(mapPlayer, nullptr);
  EXPECT_TRUE(mapPlayer->isPlaying());
}

TEST_F(TravelSpotTest, TheTimeListenedToAHotspotOnTheMapIsRecordedWhenItsCommentaryCloses) {
  auto spot = westLake();
  spot.hotspotList[1].audioPath = "audio/hotspot_1003.mp3";
  spot.hotspotList[2].audioPath = "audio/hotspot_1005.mp3";
  spots[801] = spot;
  open(801);
  driver.tap(button("景区地图"));
  driver.settle();
  auto& map = *driver.findKind<ui::MapView>();
  auto playOnMap = [&](std::size_t marker) {
    driver.tapAnnotation(map, *map.annotations()[marker]);
    driver.settle();
    driver.tap(*driver.findByImage("bof.png"));
    driver.settle();
  };
  auto recorded = [&] {
    driver.settle();
    std::lock_guard lock(listeningMutex);
    return listenings;
  };

  playOnMap(1);
  driver.advance(1.5);
  EXPECT_TRUE(recorded().empty()) << "nothing while it plays";
  // Another hotspot's commentary replaces it.
  playOnMap(2);
  auto after = recorded();
  ASSERT_EQ(after.size(), 1u);
  EXPECT_EQ(after[0].first, 1003);
  EXPECT_NEAR(after[0].second, 1.5, 0.01);
  // Played to its end (the commentary lasts 3 seconds).
  driver.advance(4);
  after = recorded();
  ASSERT_EQ(after.size(), 2u);
  EXPECT_EQ(after[1].first, 1005);
  EXPECT_NEAR(after[1].second, 3.0, 0.01);

  // Leaving the map stops the commentary and records it too.
  playOnMap(1);
  driver.advance(1);
  nav->popViewController(false);
  after = recorded();
  ASSERT_EQ(after.size(), 3u);
  EXPECT_EQ(after[2].first, 1003);
  EXPECT_NEAR(after[2].second, 1.0, 0.01);
}

}  // namespace
}  // namespace wandora::testing
