/*
 * Tests the favourites lists over the real store: the member-centre list and the home-page
 * collection page. The fixture seeds one city, three channels and three house rows, then swaps the
 * FavouritesServices hooks for lambdas. These lambdas record each sync, return `recommended` and
 * hand back `target` for any tapped channel. Tests set those fields before opening a screen, then
 * check which rows show for a visitor or a member, search, the empty and recommendation states,
 * where a tap on a favourite leads for each outcome, and the card's play, favourite and map
 * buttons.
 */
#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "geo/WDRPositionSession.h"
#include "screens/channels/WDRHotspotsInfoViewController.h"
#include "screens/common/ScreenNames.h"
#include "screens/guide/WDRNoteMoreImgViewController.h"
#include "screens/member/FavouritesServices.h"
#include "screens/member/MemberFixture.h"
#include "screens/member/WDRPersonHouseCell.h"
#include "store/dao/WDRChannelDao.h"
#include "store/dao/WDRCityDao.h"
#include "store/dao/WDRHouseDao.h"
#include "ui/SearchBar.h"

namespace wandora::testing {
namespace {

// Builds a valid, published channel in city 261 whose objId is derived as id * 10, so channel 13
// gets objId 130; latitude and longitude default to 0, which the cell test uses for a channel
// without a place.
WDRChannel channel(std::int32_t id, std::string name, std::int32_t type = 5, double lat = 0, double lon = 0) {
  WDRChannel c;
  c.channelId = id;
  c.name = std::move(name);
  c.type = type;
  c.objId = id * 10;
  c.cityId = 261;
  c.isValid = 1;
  c.isPub = 1;
  c.latitude = lat;
  c.longitude = lon;
  return c;
}

// Inserts one house row linking a member to a channel; valid 0 leaves a row that the lists must
// skip, and every row shares objType 110.
void favourite(std::int32_t memberId, std::int32_t channelId, std::int32_t valid = 1) {
  WDRHouse house;
  house.memberId = memberId;
  house.channelId = channelId;
  house.isValid = valid;
  house.objType = 110;
  WDRHouseDao().insertTable(WDRHouseDao::kTable, house);
}

// The favourites lists over the real store; the server's part (sync,
// recommendations, fetching the object) is replaced.
struct FavouritesTest : MemberFixture {
  // Member ids passed to each sync call, so a test can tell whether a list synchronised and for
  // whom.
  std::vector<std::int32_t> synced;
  // What the recommendation hook returns; it must be filled before openHomePage, since the lambda
  // reads it when the page loads.
  std::vector<WDRChannel> recommended;
  // What resolve returns for whichever channel is tapped; tests assign it before the tap.
  FavouriteTarget target;

  // City 261 is stored and made current before the channels so that names can be shown with their
  // city, as in "西湖(杭州)".
  FavouritesTest() {
    WDRCity hangzhou;
    hangzhou.cityId = 261;
    hangzhou.cityName = "杭州";
    WDRCityDao().insert(hangzhou);
    WDRAppCache::changeCurrentCity(261);
    WDRChannelDao channels;
    for (const auto& c : {channel(10, "西湖"), channel(11, "灵隐寺"), channel(12, "河坊街")})
      channels.insertTable(WDRChannelDao::kTable, c);
    // Member 42 keeps one valid favourite (10) and one invalid one (11); the memberless row (12)
    // is the visitor's.
    favourite(42, 10);
    favourite(42, 11, 0);  // removed
    favourite(0, 12);      // kept without a member
    // The lambdas capture this, so they read the fixture's fields at call time and the fixture
    // must outlive the screens.
    auto& s = appContext.services<FavouritesServices>();
    s.syncHouseContentList = [this](std::int32_t member) {
      synced.push_back(member);
      return true;
    };
    s.recommendedChannels = [this](std::int32_t) { return recommended; };
    s.resolve = [this](const WDRChannel&, bool) { return target; };
  }

  // The collection page's view is embedded in a plain home controller rather than pushed, so nav
  // starts with one controller and a tap from the page pushes the second. viewWillAppear is called
  // by hand because the page is only added as a subview.
  void openHomePage() {
    auto home = std::make_shared<ui::ViewController>();
    nav = std::make_shared<ui::NavigationController>(home);
    driver.window().setRootViewController(nav);
    driver.settle();
    ScreenArguments args;
    args.opener = home.get();
    page = appContext.registry().make(screens::kPersonCollection, args);
    page->view()->setFrame(home->view()->bounds());
    home->view()->addSubview(page->view());
    page->viewWillAppear(false);
    driver.settle();
  }
  // Holds the page controller, since only its view sits in the hierarchy.
  std::shared_ptr<ui::ViewController> page;

  bool showsText(const std::string& text) { return driver.findByText(text) != nullptr; }
};

// Only the member's valid row appears; the invalid one and the memberless one stay hidden, and the
// empty-list message is absent.
TEST_F(FavouritesTest, MemberCentreListSynchronisesThenShowsTheMembersFavouritesWithTheirCity) {
  logIn(42);
  show(appContext.registry().make(screens::kPersonMyFavor));
  EXPECT_EQ(synced, std::vector<std::int32_t>{42});
  EXPECT_TRUE(showsText("西湖(杭州)"));
  EXPECT_FALSE(showsText("灵隐寺(杭州)"));
  EXPECT_FALSE(showsText("河坊街(杭州)"));
  EXPECT_FALSE(showsText("您还未收藏内容"));
}

// "灵隐" matches only the invalid favourite, so the first search finds nothing; the second search
// must find 西湖 again.
TEST_F(FavouritesTest, MemberCentreListSearchesNamesAndSaysWhenNothingMatches) {
  logIn(42);
  show(appContext.registry().make(screens::kPersonMyFavor));
  auto* bar = driver.findKind<ui::SearchBar>();
  ASSERT_NE(bar, nullptr);
  driver.tap(*bar);
  EXPECT_NE(driver.findByText("搜索"), nullptr);
  driver.type("灵隐");
  driver.pressReturn();
  driver.settle();
  EXPECT_TRUE(showsText("很抱歉，未找到您需要的信息"));
  EXPECT_FALSE(showsText("西湖(杭州)"));
  // Cleared first so the second query does not append to the first.
  bar->setText("");
  driver.tap(*bar);
  driver.type("西");
  driver.pressReturn();
  driver.settle();
  EXPECT_TRUE(showsText("西湖(杭州)"));
}

TEST_F(FavouritesTest, MemberWithoutFavouritesIsToldSo) {
  logIn(43);
  show(appContext.registry().make(screens::kPersonMyFavor));
  EXPECT_TRUE(showsText("您还未收藏内容"));
}

// A visitor sees the memberless row only, and no sync is made because there is no member id.
TEST_F(FavouritesTest, HomePageShowsTheVisitorsFavouritesWithoutSynchronising) {
  openHomePage();
  EXPECT_TRUE(synced.empty());
  EXPECT_TRUE(showsText("河坊街"));
  EXPECT_FALSE(showsText("西湖"));
}

TEST_F(FavouritesTest, HomePageShowsTheMembersFavouritesOnly) {
  logIn(42);
  openHomePage();
  EXPECT_EQ(synced, std::vector<std::int32_t>{42});
  EXPECT_TRUE(showsText("西湖"));
  EXPECT_FALSE(showsText("河坊街"));
}

// The far channel is listed first in `recommended`, yet the near one must be drawn higher. From
// 30.25, 120.15 the near one is 0.01° off on each axis and the far one 0.65° and 0.75°, so the
// list is reordered by distance.
TEST_F(FavouritesTest, HomePageWithoutFavouritesRecommendsTheNearestFirst) {
  logIn(43);
  WDRPositionSession::setCoordinate(platform::Location{30.25, 120.15});
  recommended = {channel(20, "远处", 5, 30.90, 120.90), channel(21, "近处", 5, 30.26, 120.16)};
  openHomePage();
  EXPECT_TRUE(showsText("您尚无收藏，以下是为您推荐的景区和景点"));
  auto* near = driver.findByText("近处");
  auto* far = driver.findByText("远处");
  ASSERT_TRUE(near && far);
  EXPECT_LT(near->frameInWindow().y(), far->frameInWindow().y());
}

// shown is the expected alert text, or nullopt when tapping must raise no alert.
struct OpenCase {
  const char* name;
  FavouriteTarget target;
  std::optional<std::string> shown;
};

class FavouriteOpenTest : public FavouritesTest, public ::testing::WithParamInterface<OpenCase> {};

// As a visitor, tapping the memberless favourite passes target back through resolve; message()
// reads and dismisses whatever alert results.
TEST_P(FavouriteOpenTest, TappingAFavourite) {
  target = GetParam().target;
  openHomePage();
  driver.tapText("河坊街");
  EXPECT_EQ(message(), GetParam().shown);
}

// Each case is named after its name field.
INSTANTIATE_TEST_SUITE_P(
    Cases, FavouriteOpenTest,
    ::testing::Values(OpenCase{"HotspotNotDownloaded",
                               {FavouriteTarget::Outcome::NotDownloaded, "", 120, std::nullopt, std::nullopt},
                               "该热点尚未下载，请连接网络后到\"个人中心\"下载离线包"},
                      OpenCase{"Gone",
                               {FavouriteTarget::Outcome::Missing, "", 0, std::nullopt, std::nullopt},
                               "您查看的内容已不存在"},
                      OpenCase{"Nothing",
                               {FavouriteTarget::Outcome::Nothing, "", 0, std::nullopt, std::nullopt},
                               std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// A favourite note or hotspot opens its screen with the record fetched for
// it, without the favourite button.
TEST_F(FavouritesTest, AFetchedNoteOrHotspotOpensItsScreenWithTheRecord) {
  // Hotspot and note both carry id 120, the id put in target, and the note belongs to channel 12.
  WDRHotspot hotspot;
  hotspot.hotspotId = 120;
  hotspot.hotspotName = "河坊街";
  hotspot.isDownload = 1;
  WDRNote note;
  note.noteId = 120;
  note.title = "河坊街游记";
  note.isMoreImg = 1;
  note.channelId = 12;
  struct Case {
    const char* name;
    std::string screen;
    std::optional<WDRNote> note;
    std::optional<WDRHotspot> hotspot;
    std::function<bool(ui::ViewController*)> isTheScreen;
  };
  const std::vector<Case> cases = {
      {"hotspot", screens::kHotspotsInfo, std::nullopt, hotspot,
       [](ui::ViewController* top) { return dynamic_cast<WDRHotspotsInfoViewController*>(top) != nullptr; }},
      {"note", screens::kNoteMoreImg, note, std::nullopt,
       [](ui::ViewController* top) { return dynamic_cast<WDRNoteMoreImgViewController*>(top) != nullptr; }},
  };
  openHomePage();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Only one of note and hotspot is set per case, and that record is handed to the opened
    // screen.
    target = FavouriteTarget{FavouriteTarget::Outcome::Open, c.screen, 120, c.note, c.hotspot};
    driver.tapText("河坊街");
    driver.settle();
    // The home controller plus the opened screen.
    ASSERT_EQ(nav->viewControllers().size(), 2u);
    EXPECT_TRUE(c.isTheScreen(nav->topViewController()));
    // The title comes from the record: the hotspot name or the note title.
    EXPECT_EQ(nav->topViewController()->title(), c.hotspot ? "河坊街" : "河坊街游记");
    EXPECT_EQ(driver.findByText("收藏"), nullptr) << "opened from a favourite: no favourite button";
    // Popped back so the next case taps the list again.
    nav->popViewController(false);
    driver.settle();
  }
}

}  // namespace
}  // namespace wandora::testing

namespace wandora::testing {
namespace {

// The card's lower band: which buttons a channel gets.
TEST(PersonHouseCellTest, TheBandOffersPlayOnlyWithACommentaryAndMapOnlyWithAPlace) {
  // Per the table, play follows the commentary and map follows the place, while the favourite
  // button shows only when both are present.
  struct Case {
    const char* name;
    bool audio, placed;
    bool play, map, favourite;
  };
  const Case cases[] = {
      {"commentary and place", true, true, true, true, true},
      {"commentary only", true, false, true, false, false},
      {"place only", false, true, false, true, false},
      {"neither", false, false, false, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // An unplaced channel gets coordinates 0, 0.
    WDRChannel shown = channel(30, "断桥", 5, c.placed ? 30.26 : 0, c.placed ? 120.15 : 0);
    if (c.audio) shown.audioPath = "audio/hotspot_30.mp3";
    WDRPersonHouseCell cell;
    cell.showChannel(shown, platform::Location{30.25, 120.15});
    EXPECT_EQ(!cell.playButton().hidden(), c.play);
    EXPECT_EQ(!cell.mapButton().hidden(), c.map);
    EXPECT_EQ(!cell.favouriteButton().hidden(), c.favourite);
  }
}

// The tower is stored as a memberless favourite so the visitor's home page lists it.
TEST_F(FavouritesTest, TheCardsButtonsPlayShowOnTheMapAndKeepTheFavourite) {
  WDRChannel tower = channel(13, "鼓楼", 5, 30.245, 120.17);
  tower.audioPath = "audio/hotspot_130.mp3";
  WDRChannelDao().insertTable(WDRChannelDao::kTable, tower);
  favourite(0, 13);
  openHomePage();
  ASSERT_TRUE(showsText("鼓楼"));

  // Its commentary was never downloaded.
  driver.tapText("播放");
  // With no downloaded file, play raises an alert instead of playing.
  ASSERT_NE(driver.alert(), nullptr);
  EXPECT_EQ(driver.alert()->message(), "音频文件还未下载,无法播放");
  driver.pressAlertButton("确  定");

  // The favourite button takes the visitor's favourite away, and back.
  auto kept = [] {
    auto rows = WDRHouseDao().searchHousesWithNoLogin();
    return rows && std::any_of(rows->begin(), rows->end(),
                               [](const WDRHouse& h) { return h.channelId == 13 && h.isValid == 1; });
  };
  // The same button removes the favourite and, tapped again, restores it.
  driver.tapText("收藏");
  driver.settle();
  EXPECT_FALSE(kept());
  driver.tapText("收藏");
  driver.settle();
  EXPECT_TRUE(kept());

  // The map button pushes the hotspot map screen over the home controller.
  driver.tapText("地图");
  driver.settle();
  ASSERT_NE(nav->topViewController(), nullptr);
  EXPECT_EQ(ui::testing::screenNameOf(*nav->topViewController()), screens::kHotspotMap);
}

}  // namespace
}  // namespace wandora::testing
