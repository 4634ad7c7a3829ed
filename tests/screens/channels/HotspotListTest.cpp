/*
 * Tests the hotspot list screen through a UI driver. The fixture swaps the channel services for
 * lambdas that read its own `session` vector and `detail` map, opens the screen on a fresh
 * navigation stack, then taps, pulls and types and checks rows, texts, alerts and pushed screens.
 * The lambdas read those containers each time they are called, so a test may change them between
 * opening and the action that runs the next search. The static text helpers of the row cell and
 * the table header are checked directly.
 */
#include <algorithm>
#include <atomic>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "geo/WDRPositionSession.h"
#include "screens/channels/ChannelsFixture.h"
#include "screens/channels/WDRHotspotListViewCell.h"
#include "screens/channels/WDRHotspotListViewController.h"
#include "screens/common/FurtherMatches.h"
#include "screens/common/WDRTableHeaderView.h"
#include "server/WDRHelpStrAPI.h"
#include "ui/Alert.h"
#include "ui/Button.h"
#include "ui/ScreenHelpers.h"
#include "ui/SearchBar.h"
#include "ui/TableView.h"
#include "ui/WaitView.h"

namespace wandora::testing {
namespace {

// Places the hotspot `northMetres` due north of the fixture's position at 111195 metres per degree
// of latitude, so its distance from the user equals `northMetres`: 1500 gives latitude 31.23 +
// 0.01349 and a row reading 1.50km. `downloaded` becomes `isDownload`, which the offline and
// detail tests set to 0.
WDRHotspot makeHotspot(std::int32_t id, std::string name, int type, double northMetres, int downloaded = 1) {
  WDRHotspot h;
  h.hotspotId = id;
  h.hotspotName = std::move(name);
  h.hotspotTypeId = type;
  h.latitude = 31.23 + northMetres / 111195.0;
  h.longitude = 121.47;
  h.isDownload = downloaded;
  h.cityId = 3;
  return h;
}

// `session` backs the session hotspot service and `detail` backs the lookup by id; an id missing
// from `detail` yields `std::nullopt`.
struct HotspotListTest : ChannelsFixture {
  std::vector<WDRHotspot> session;
  std::map<std::int32_t, WDRHotspot> detail;

  HotspotListTest() {
    platform::Location here;
    here.latitude = 31.23;
    here.longitude = 121.47;
    // Puts the user at the same point `makeHotspot` measures from, so the expected distances are
    // exact.
    WDRPositionSession::setCoordinate(here);
    auto& s = appContext.services<ChannelsServices>();
    // Returns a copy of `session` taken at call time, which lets a test add a hotspot after
    // opening and see it in the next search.
    s.sessionHotspots = [this] { return session; };
    s.getHotspotById = [this](std::int32_t id) -> std::optional<WDRHotspot> {
      auto it = detail.find(id);
      if (it == detail.end()) return std::nullopt;
      return it->second;
    };
  }

  // Defaults to all five type codes as tags. The plain root controller leaves the list second on
  // the stack, which the detail test relies on at index 1.
  void open(std::vector<std::string> tags = {"1", "2", "3", "4", "5"}) {
    HotspotListArguments args;
    args.tags = std::move(tags);
    nav = std::make_shared<ui::NavigationController>(std::make_shared<ui::ViewController>());
    driver.window().setRootViewController(nav);
    nav->pushViewController(appContext.registry().make(screens::kHotspotList, args), false);
    driver.settle();
  }
  // Expects exactly the table view found by kind; `rows` counts only section 0.
  ui::TableView& table() { return *driver.findKind<ui::TableView>(); }
  int rows() { return table().numberOfRows(0); }
};

TEST_F(HotspotListTest, RowTexts) {
  // 1000 stays in metres while 1500 switches to kilometres, both with two decimals; zero gives an
  // empty string.
  EXPECT_EQ(WDRHotspotListViewCell::distanceText(1000), "1000.00m");
  EXPECT_EQ(WDRHotspotListViewCell::distanceText(1500), "1.50km");
  EXPECT_EQ(WDRHotspotListViewCell::distanceText(0), "");
  // Lengths count characters, not UTF-8 bytes: 38 characters pass unchanged, while 39 are cut to
  // 37 plus "...".
  std::string s38, s39;
  for (int i = 0; i < 38; ++i)
    s38 += "湖";
  s39 = s38 + "山";
  EXPECT_EQ(WDRHotspotListViewCell::introText(s38), s38);
  std::string cut;
  for (int i = 0; i < 37; ++i)
    cut += "湖";
  EXPECT_EQ(WDRHotspotListViewCell::introText(s39), cut + "...");
  EXPECT_EQ(WDRHotspotListViewCell::introText(std::nullopt), "");
}

TEST_F(HotspotListTest, SessionHotspotsNearestFirstWithDistances) {
  // Given farthest first, so the nearest-first order on screen can only come from sorting by
  // distance.
  session = {makeHotspot(1, "雷峰塔", 1, 1500), makeHotspot(2, "断桥", 1, 1000),
             makeHotspot(3, "西湖", 1, 300)};
  open();
  EXPECT_EQ(top()->title(), "地图");
  ASSERT_EQ(rows(), 3);
  EXPECT_NE(driver.findByText("1.50km"), nullptr);
  EXPECT_NE(driver.findByText("300.00m"), nullptr);
  EXPECT_NE(driver.findByClass("WDRHotspotListViewCell"), nullptr);
  auto y = [&](const char* name) { return driver.findByText(name)->frameInWindow().y(); };
  EXPECT_LT(y("西湖"), y("断桥"));
  EXPECT_LT(y("断桥"), y("雷峰塔"));
}

// Distance is chosen until the user chooses another sort; a choice is marked
// and searches again, and the rows stay nearest first.
TEST_F(HotspotListTest, ASortButtonIsMarkedAndSearchesAgainWithRowsStillByDistance) {
  // Only two hotspots at opening; the third is added before the tap, so three rows prove the sort
  // choice ran a new search.
  session = {makeHotspot(1, "雷峰塔", 1, 1500), makeHotspot(2, "断桥", 1, 1000)};
  open({"1"});
  auto* list = dynamic_cast<WDRHotspotListViewController*>(top());
  ASSERT_NE(list, nullptr);
  auto button = [&](const char* title) { return dynamic_cast<ui::Button*>(driver.findByText(title)); };
  ASSERT_NE(button("距离"), nullptr);
  // Distance sort is order type 4 and the popularity button sets 2.
  EXPECT_EQ(list->orderType(), 4);
  EXPECT_TRUE(button("距离")->selected());
  session.push_back(makeHotspot(3, "西湖", 1, 300));
  driver.tapText("人气");
  driver.settle();
  EXPECT_EQ(list->orderType(), 2);
  EXPECT_TRUE(button("人气")->selected());
  EXPECT_FALSE(button("距离")->selected());
  ASSERT_EQ(rows(), 3) << "the choice ran the search";
  auto y = [&](const char* name) { return driver.findByText(name)->frameInWindow().y(); };
  EXPECT_LT(y("西湖"), y("断桥"));
  EXPECT_LT(y("断桥"), y("雷峰塔"));
  // Type buttons carry their type code as tag, so tag 1 is the button for code 1.
  EXPECT_TRUE(driver.findByTag(1)->hidden() == false) << "the type buttons keep their codes as tags";
  EXPECT_EQ(driver.findByText("景点"), driver.findByTag(1));
}

TEST_F(HotspotListTest, NoTypeSelectedYieldsNoRows) {
  session = {makeHotspot(1, "雷峰塔", 1, 1500)};
  open({"1"});
  EXPECT_TRUE(driver.findByTag(1)->hidden() == false);
  // With only tag "1" given, deselecting it leaves no type to search for.
  driver.tapTag(1);  // deselects the only type
  driver.settle();
  EXPECT_EQ(rows(), 0);
}

// Opened without hotspots, the list shows the session's, which may have to
// come from the server: not on the interface thread.
TEST_F(HotspotListTest, TheSessionHotspotsAreReadOffTheInterfaceThread) {
  session = {makeHotspot(1, "雷峰塔", 1, 1500), makeHotspot(2, "断桥", 1, 500)};
  // The counter is atomic because the service may run on a worker thread while the interface
  // thread reads it.
  const auto interfaceThread = std::this_thread::get_id();
  std::atomic<int> onInterface{0};
  appContext.services<ChannelsServices>().sessionHotspots = [&, this] {
    if (std::this_thread::get_id() == interfaceThread) ++onInterface;
    return session;
  };
  open();
  EXPECT_EQ(onInterface.load(), 0);
  EXPECT_EQ(rows(), 2);
}

TEST_F(HotspotListTest, TheBusyIndicatorShowsAUsageTip) {
  session = {makeHotspot(1, "雷峰塔", 1, 1500)};
  open({"1"});
  // The promise blocks the service so the busy indicator is still up when inspected; `set_value`
  // releases it before `settle`. A `shared_future` is copyable, so the lambda can capture it by
  // value.
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  appContext.services<ChannelsServices>().sessionHotspots = [this, released] {
    released.wait();
    return session;
  };
  driver.tapTag(2);  // one more type: the list is searched again
  const ui::WaitView* wait = ui::currentWaitView();
  ASSERT_NE(wait, nullptr);
  std::vector<std::string> tips;
  // The shown tip must be one of the `kTipCount` tips from the help API.
  for (int i = 0; i < WDRHelpStrAPI::kTipCount; ++i)
    tips.push_back(WDRHelpStrAPI::tipFor(i));
  EXPECT_NE(std::find(tips.begin(), tips.end(), wait->tipLabel().text()), tips.end())
      << wait->tipLabel().text();
  release.set_value();
  driver.settle();
}

TEST_F(HotspotListTest, PagesOfTwentyGrowWithEachPull) {
  // 45 hotspots of type 3 plus one of type 2 that the tag {"3"} filters out.
  for (int i = 0; i < 45; ++i)
    session.push_back(makeHotspot(100 + i, "店" + std::to_string(i), 3, 100 + i));
  session.push_back(makeHotspot(999, "酒店", 2, 5));
  open({"3"});
  // Toggling the only type off and on restarts the search from its first page before paging is
  // counted.
  driver.tapTag(3);  // off
  driver.settle();
  driver.tapTag(3);  // on again: a search with numb 1
  driver.settle();
  // Each pull loads 20 more: 20, 40, then the last 5.
  EXPECT_EQ(rows(), 20);
  driver.pull(table(), 120);
  driver.settle();
  EXPECT_EQ(rows(), 40);
  driver.pull(table(), 120);
  driver.settle();
  EXPECT_EQ(rows(), 45);
}

TEST_F(HotspotListTest, OfflineRowsPlayOnlyDownloadedAudio) {
  // Not downloaded yet has audio; the second row has no audio path and so no play button.
  auto h = makeHotspot(1, "雷峰塔", 1, 100, 0);
  h.audioPath = "audio/leifeng.mp3";
  session = {h, makeHotspot(2, "断桥", 1, 200)};
  // Unreachable network makes the screen use the offline cell class.
  test.reachability().setReachable(false);
  open();
  EXPECT_NE(driver.findByClass("WDROFHotspotListViewCell"), nullptr);
  auto plays = driver.findAll([](ui::View& v) {
    return !v.hidden() && v.displayedImages().size() == 1 && v.displayedImages()[0].resourceName == "bof.png";
  });
  ASSERT_EQ(plays.size(), 1u) << "only the row with audio has a play button";
  driver.tap(*plays[0]);
  ASSERT_NE(driver.alert(), nullptr);
  EXPECT_EQ(driver.alert()->message(), "音频文件还未下载,无法播放");
  EXPECT_EQ(driver.alert()->buttonTitleAt(0), "确  定");
}

TEST_F(HotspotListTest, OpeningARowPushesTheDetailOfADownloadedHotspotOnly) {
  session = {makeHotspot(1, "雷峰塔", 1, 100), makeHotspot(2, "断桥", 1, 200)};
  // The lookup by id, not the session copy, decides: hotspot 2 is not downloaded there, so its row
  // only raises an alert.
  detail[1] = session[0];
  detail[2] = makeHotspot(2, "断桥", 1, 200, 0);
  open();
  driver.selectRow(table(), {0, 1});
  driver.settle();
  EXPECT_EQ(alertMessage(), "该热点尚未下载，请连接网络后到\"个人中心\"下载离线包");
  driver.pressAlertButton("确定");
  driver.selectRow(table(), {0, 0});
  driver.settle();
  EXPECT_EQ(topName(), "WDRHotspotsInfoViewController");
  EXPECT_EQ(nav->viewControllers()[1]->title(), "列表");
}

// The search bar's keyword search, then what its pinyin finds besides, under
// its own header; a row of either group opens its hotspot.
TEST_F(HotspotListTest, AKeywordSearchListsThePinyinMatchesAsASecondGroup) {
  session = {makeHotspot(1, "雷峰塔", 1, 100)};
  detail[2] = makeHotspot(2, "西湖", 1, 300);
  std::vector<std::optional<std::string>> asked;
  auto& s = appContext.services<ChannelsServices>();
  // Records each keyword so the test can check that the search bar sent exactly "xihu", once.
  s.searchHotspots = [&](std::int32_t, const std::vector<std::string>&, const std::optional<std::string>& k) {
    asked.push_back(k);
    return std::vector<WDRHotspot>{makeHotspot(1, "雷峰塔", 1, 100)};
  };
  // Its results form section 1 under the further-matches header, and selecting row 0 there opens
  // hotspot 2's detail.
  s.furtherHotspots = [&](std::int32_t, const std::vector<std::string>&, const std::optional<std::string>&) {
    return std::vector<WDRHotspot>{detail[2]};
  };
  open();
  auto* bar = driver.findKind<ui::SearchBar>();
  ASSERT_NE(bar, nullptr);
  driver.tap(*bar);
  driver.type("xihu");
  driver.pressReturn();
  driver.settle();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0], std::optional<std::string>("xihu"));
  ASSERT_EQ(table().numberOfSections(), 2);
  EXPECT_EQ(table().numberOfRows(1), 1);
  EXPECT_NE(driver.findByText(kFurtherMatchesHeader), nullptr);
  driver.selectRow(table(), {1, 0});
  driver.settle();
  EXPECT_EQ(topName(), "WDRHotspotsInfoViewController");
}

TEST(WDRTableHeaderViewTest, LastUpdatedLineUsesTwelveHourMarks) {
  // The date takes slashes and the hour turns twelve-hour with a morning or afternoon mark: 14
  // becomes 02, 09 stays 09.
  EXPECT_EQ(WDRTableHeaderView::lastUpdatedLine("2012-03-05 14:30:09"), "最后更新: 2012/03/05 下午02:30:09");
  EXPECT_EQ(WDRTableHeaderView::lastUpdatedLine("2012-03-05 09:05:00"), "最后更新: 2012/03/05 上午09:05:00");
}

}  // namespace
}  // namespace wandora::testing
