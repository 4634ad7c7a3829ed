/*
 * Tests the city's channel grid and the list screens behind it: which screen a tile or row opens,
 * when children are fetched from the server or read from the local store, the offline alerts, and
 * a list's order, filter and search controls. Before each test, the fixture constructor stores six
 * top-level tiles and a few children. showGrid shows them, tapChannel presses a tile by its
 * accessibility label, and rowNames reads each row's first visible non-empty label. From
 * ChannelsFixture, refreshes counts child fetches; serverMoods, serverScore and serverHotspots set
 * what the server returns; and test.reachability() takes the device offline.
 */
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "geo/WDRPositionSession.h"
#include "screens/channels/ChannelsFixture.h"
#include "screens/channels/WDRChannelListCell.h"
#include "screens/guide/WDRCityIntroController.h"
#include "server/WDRChannelService.h"
#include "ui/Alert.h"
#include "ui/NotificationCenter.h"
#include "ui/SearchBar.h"
#include "ui/TableView.h"

namespace wandora::testing {
namespace {

// Alert text shared by offline channels, offline weather and a hotspot row whose detail is found
// nowhere.
constexpr const char* kOffline = "该热点尚未下载，请连接网络后到\"个人中心\"下载离线包";

struct ChannelBrowserTest : ChannelsFixture {
  ChannelBrowserTest() {
    // Parent 0 marks a top-level tile; 11 to 13 are children of 10, and 21 is a child of 20. The
    // last text argument holds comma-separated tags, so 11 and 13 share 小吃 for the filter test. 50
    // has no stored children, which makes it the offline-alert case.
    store({makeChannel(10, 0, "美食", 0, 3), makeChannel(20, 0, "景点", 0, 2),
           makeChannel(30, 0, "天气", 8, 0), makeChannel(40, 0, "专题", 0, 1),
           makeChannel(50, 0, "购物", 0, 4), makeChannel(70, 0, "城市介绍", 3, 1),
           // children of 美食
           makeChannel(11, 10, "小笼包", 5, 0, 101, "小吃,特产"),
           makeChannel(12, 10, "本帮菜", 5, 0, 102, "餐厅"), makeChannel(13, 10, "生煎", 5, 0, 103, "小吃"),
           // children of 景点
           makeChannel(21, 20, "外滩", 5, 0, 201)});
  }

  void tapChannel(const std::string& name) {
    // A fatal failure here returns only from tapChannel.
    auto* button = driver.findByAccessibilityLabel(name);
    ASSERT_NE(button, nullptr) << name;
    driver.tap(*button);
    driver.settle();
  }
  // Assumes a table is on screen; findKind's result is dereferenced directly.
  ui::TableView& table() { return *driver.findKind<ui::TableView>(); }
  // Searches the shown list for text (typed, then the search key).
  ui::SearchBar* searchList(const std::string& text) {
    // Types into the bar's field, presses return and settles, so the filtered rows are in place.
    auto* bar = driver.findKind<ui::SearchBar>();
    driver.type(bar->textField(), text);
    driver.pressReturn();
    driver.settle();
    return bar;
  }
  std::vector<std::string> rowNames() {
    std::vector<std::string> names;
    auto& t = table();
    for (int i = 0; i < t.numberOfRows(0); ++i) {
      // Each row is scrolled into view before its cell is asked for.
      t.scrollToRow({0, i});
      auto* cell = t.cellForRow({0, i});
      auto labels = driver.findAll([cell](ui::View& v) {
        // Walks up the superview chain, so a label nested at any depth in the cell counts.
        for (auto* p = &v; p; p = p->superview())
          if (p == cell)
            return dynamic_cast<ui::Label*>(&v) != nullptr && !v.hidden() && !v.displayedText().empty();
        return false;
      });
      // Takes the first match in the driver's order; a row with no visible text yields an empty
      // name.
      names.push_back(labels.empty() ? std::string() : labels.front()->displayedText());
    }
    return names;
  }
};

TEST_F(ChannelBrowserTest, GridShowsTheTopLevelChannelsOfTheCity) {
  showGrid();
  for (const char* name : {"美食", "景点", "天气", "专题", "购物"})
    EXPECT_NE(driver.findByText(name), nullptr) << name;
  EXPECT_EQ(driver.findByText("小笼包"), nullptr);
  EXPECT_NE(driver.findByImage("topscrollbg.png"), nullptr);
  EXPECT_NE(driver.findByImage("typeSearch.png"), nullptr);
  auto* button = driver.findByAccessibilityLabel("美食");
  ASSERT_NE(button, nullptr);
  // Tiles are 50-point square buttons.
  EXPECT_EQ(button->frame().width(), 50);
  EXPECT_EQ(button->frame().height(), 50);
  // Four a row, rows 80 points apart.
  auto* fifth = driver.findByAccessibilityLabel("购物");
  // 购物 is the fifth tile and starts the second row: four tiles a row, rows 80 points apart.
  EXPECT_EQ(fifth->frame().y() - button->frame().y(), 80);
}

TEST_F(ChannelBrowserTest, OnlineAChannelIsRefreshedThenItsListOpens) {
  showGrid();
  tapChannel("美食");
  // Online, opening a tile refreshes its children once before the list appears.
  EXPECT_EQ(refreshes, 1);
  EXPECT_EQ(top()->title(), "美食");
  EXPECT_STREQ(top()->view()->className(), "View");
  // The children in store order.
  EXPECT_EQ(rowNames(), (std::vector<std::string>{"小笼包", "本帮菜", "生煎"}));
  EXPECT_NE(driver.findByClass("WDRChannelListCell"), nullptr);
}

TEST_F(ChannelBrowserTest, ServerDownTheStoredChildrenStillOpen) {
  // Every refresh throws, as a failed request would; the list falls back to the stored children.
  appContext.services<ChannelsServices>().requestChannelList = [](std::int32_t, std::int32_t) {
    throw std::runtime_error("connection refused");
  };
  showGrid();
  tapChannel("美食");
  EXPECT_EQ(top()->title(), "美食");
  EXPECT_EQ(rowNames(), (std::vector<std::string>{"小笼包", "本帮菜", "生煎"}));
}

TEST_F(ChannelBrowserTest, ShowTypesTwoAndFiveOpenTheSecondLayout) {
  showGrid();
  tapChannel("景点");
  EXPECT_EQ(top()->title(), "景点");
  EXPECT_NE(driver.findByClass("WDRChannelListTwoCell"), nullptr);
  EXPECT_EQ(driver.findByClass("WDRChannelListCell"), nullptr);
}

TEST_F(ChannelBrowserTest, ShowTypeOneOpensNothing) {
  showGrid();
  tapChannel("专题");
  // Only the grid stays on the stack, and no alert appears.
  EXPECT_EQ(nav->viewControllers().size(), 1u);
  EXPECT_EQ(driver.alert(), nullptr);
}

TEST_F(ChannelBrowserTest, AContentTileOpensItsContentRatherThanAList) {
  showGrid();
  tapChannel("城市介绍");
  ASSERT_EQ(nav->viewControllers().size(), 2u);
  EXPECT_NE(dynamic_cast<WDRCityIntroController*>(top()), nullptr);
  // A content tile pushes its screen without fetching children.
  EXPECT_EQ(refreshes, 0) << "no children are fetched for it";
}

TEST_F(ChannelBrowserTest, OfflineStoredChildrenOpenWithoutTheServer) {
  // Offline, the tile opens from stored children with no refresh.
  test.reachability().setReachable(false);
  showGrid();
  tapChannel("美食");
  EXPECT_EQ(refreshes, 0);
  EXPECT_EQ(top()->title(), "美食");
}

TEST_F(ChannelBrowserTest, OfflineAChannelWithoutStoredChildrenShowsTheOfflineAlert) {
  test.reachability().setReachable(false);
  showGrid();
  // 购物 has nothing stored, so offline it alerts instead of pushing.
  tapChannel("购物");
  EXPECT_EQ(nav->viewControllers().size(), 1u);
  ASSERT_NE(driver.alert(), nullptr);
  EXPECT_EQ(driver.alert()->title(), "温馨提示");
  EXPECT_EQ(alertMessage(), kOffline);
  EXPECT_EQ(driver.alert()->buttonTitleAt(0), "确定");
}

TEST_F(ChannelBrowserTest, WeatherOpensOnlineAndAlertsOffline) {
  showGrid();
  tapChannel("天气");
  EXPECT_EQ(topName(), "WDRCityWeatherController");
  nav->popViewController(false);
  driver.settle();
  // Online, weather pushed its screen; offline, the same tile alerts.
  test.reachability().setReachable(false);
  tapChannel("天气");
  EXPECT_EQ(alertMessage(), kOffline);
}

TEST_F(ChannelBrowserTest, DistanceTexts) {
  EXPECT_EQ(WDRChannelListCell::distanceText(850), "850.00m");
  // Exactly 1000 stays in metres; only above 1000 does the text switch to km, so 1250 reads
  // 1.25km. 0 gives an empty text.
  EXPECT_EQ(WDRChannelListCell::distanceText(1000), "1000.00m");
  EXPECT_EQ(WDRChannelListCell::distanceText(1250), "1.25km");
  EXPECT_EQ(WDRChannelListCell::distanceText(0), "");
}

TEST_F(ChannelBrowserTest, SortByDistanceNearestFirstWithTheirDistances) {
  // 小笼包 1250 m north, 本帮菜 850 m north, 生煎 without a position.
  WDRChannelDao dao;
  auto near = makeChannel(12, 10, "本帮菜", 5, 0, 102);
  // 111195 m is one degree of latitude (Earth's mean radius times π/180), so this point is 850 m
  // north of here, and the next one 1250 m.
  near.latitude = 31.23 + 850.0 / 111195.0;
  near.longitude = 121.47;
  auto far = makeChannel(11, 10, "小笼包", 5, 0, 101);
  far.latitude = 31.23 + 1250.0 / 111195.0;
  far.longitude = 121.47;
  dao.updateTable(WDRChannelDao::kTable, near);
  dao.updateTable(WDRChannelDao::kTable, far);
  platform::Location here;
  here.latitude = 31.23;
  here.longitude = 121.47;
  // The list measures distances from the session's coordinate.
  WDRPositionSession::setCoordinate(here);
  showGrid();
  tapChannel("美食");
  driver.tapTag(1);  // the order bar
  driver.settle();
  driver.tapText("按距离");
  driver.settle();
  // Nearest first; the row without a position goes last.
  EXPECT_EQ(rowNames(), (std::vector<std::string>{"本帮菜", "小笼包", "生煎"}));
  EXPECT_NE(driver.findByText("850.00m"), nullptr);
  EXPECT_NE(driver.findByText("1.25km"), nullptr);
  // Recommended reads the store order again.
  driver.tapText("按推荐");
  driver.settle();
  // The same order as before sorting.
  EXPECT_EQ(rowNames(), (std::vector<std::string>{"小笼包", "本帮菜", "生煎"}));
}

TEST_F(ChannelBrowserTest, PopularityAndRatingComeFromTheServerOrAlertOffline) {
  // Popularity and rating show exactly the server's lists, in the server's order, leaving out the
  // children it omits.
  serverMoods = {makeChannel(13, 10, "生煎", 5, 0, 103), makeChannel(11, 10, "小笼包", 5, 0, 101)};
  serverScore = {makeChannel(12, 10, "本帮菜", 5, 0, 102)};
  showGrid();
  tapChannel("美食");
  driver.tapTag(1);
  driver.tapText("按人气");
  driver.settle();
  EXPECT_EQ(rowNames(), (std::vector<std::string>{"生煎", "小笼包"}));
  driver.tapText("按评价");
  driver.settle();
  EXPECT_EQ(rowNames(), (std::vector<std::string>{"本帮菜"}));
  // Offline, popularity alerts and the rating rows stay.
  test.reachability().setReachable(false);
  driver.tapText("按人气");
  driver.settle();
  EXPECT_EQ(alertMessage(), "网络异常,请检查网路是否链接成功");
  EXPECT_EQ(rowNames(), (std::vector<std::string>{"本帮菜"}));
}

TEST_F(ChannelBrowserTest, OrderAndFilterBarsMoveTheList) {
  showGrid();
  tapChannel("美食");
  // With both bars closed the list sits 44 points down; an open bar moves it to 79, 35 points
  // lower.
  EXPECT_EQ(table().frame().y(), 44);
  driver.tapTag(1);
  driver.advance(1);
  EXPECT_EQ(table().frame().y(), 79);
  EXPECT_FALSE(driver.findByText("按推荐")->hidden());
  driver.tapTag(2);  // switch bars without moving
  driver.advance(1);
  EXPECT_EQ(table().frame().y(), 79);
  EXPECT_NE(driver.findByText("暂无标签"), nullptr) << "no tags in the session";
  // Tapping the open bar's tag again closes it, and the list goes back to 44.
  driver.tapTag(2);
  driver.advance(1);
  EXPECT_EQ(table().frame().y(), 44);
}

TEST_F(ChannelBrowserTest, FilterByATagThenAllShowsEveryChildAgain) {
  // The tag buttons show the tags without the surrounding spaces, as the taps below rely on.
  WDRAppCache::setCacheValue(std::string(" 小吃, 餐厅 "), WDRChannelService::kCacheKeyTags);
  showGrid();
  tapChannel("美食");
  driver.tapTag(2);
  driver.settle();
  EXPECT_NE(driver.findByText("全部"), nullptr);
  // Keeps the children whose tags include 小吃: 11 and 13.
  driver.tapText("小吃");
  driver.settle();
  EXPECT_EQ(rowNames(), (std::vector<std::string>{"小笼包", "生煎"}));
  driver.tapText("全部");
  driver.settle();
  EXPECT_EQ(rowNames(), (std::vector<std::string>{"小笼包", "本帮菜", "生煎"}));
}

TEST_F(ChannelBrowserTest, EveryOfferedTagIsReachedByDraggingTheFilterBar) {
  WDRAppCache::setCacheValue(std::string("小吃,餐厅,火锅,甜品,咖啡馆,夜市小吃"), WDRChannelService::kCacheKeyTags);
  showGrid();
  tapChannel("美食");
  driver.tapTag(2);
  driver.settle();
  auto* last = dynamic_cast<ui::Button*>(driver.findByText("夜市小吃"));
  ASSERT_NE(last, nullptr);
  // The last tag's right edge lies beyond the 320-point screen width.
  ASSERT_GT(last->frame().maxX(), 320) << "six tags do not fit the screen's width";
  // Dragging the strip holding the tags 200 points sideways brings the last tag within reach;
  // selecting it deselects 全部.
  driver.drag(*last->superview(), 200, 0);
  driver.settle();
  driver.tapText("夜市小吃");
  driver.settle();
  EXPECT_TRUE(last->selected());
  EXPECT_FALSE(dynamic_cast<ui::Button*>(driver.findByText("全部"))->selected());
}

TEST_F(ChannelBrowserTest, SortingByDistanceAfterAFailedSearchTakesTheNotFoundLineAway) {
  showGrid();
  tapChannel("美食");
  searchList("火锅");
  auto* none = driver.findByText("很抱歉，未找到您需要的信息");
  ASSERT_NE(none, nullptr);
  ASSERT_FALSE(none->hidden());
  driver.tapTag(1);  // the order bar
  driver.settle();
  driver.tapText("按距离");
  driver.settle();
  // Sorting rebuilt the full three-row list and hid the not-found line.
  EXPECT_EQ(table().numberOfRows(0), 3);
  EXPECT_TRUE(none->hidden());
}

TEST_F(ChannelBrowserTest, SearchWithNoMatchSaysSoAndEndingShowsTheListAgain) {
  showGrid();
  tapChannel("美食");
  auto* bar = searchList("火锅");
  EXPECT_EQ(table().numberOfRows(0), 0);
  auto* none = driver.findByText("很抱歉，未找到您需要的信息");
  ASSERT_NE(none, nullptr);
  EXPECT_FALSE(none->hidden());
  // Tapping the field and then the cover ends the search: the text is cleared and all three rows
  // return.
  driver.tap(bar->textField());
  driver.tapAt({160, 300});  // the cover over the list ends the search
  driver.settle();
  EXPECT_EQ(bar->text(), "");
  EXPECT_EQ(table().numberOfRows(0), 3);
}

TEST_F(ChannelBrowserTest, OpeningAHotspotRowPushesItsDetailOrAlerts) {
  WDRHotspot hotspot;
  hotspot.hotspotId = 101;
  hotspot.hotspotName = "小笼包";
  // Only 101 has a detail on the server.
  serverHotspots[101] = hotspot;
  showGrid();
  tapChannel("美食");
  driver.selectRow(table(), {0, 0});
  driver.settle();
  EXPECT_EQ(topName(), "WDRHotspotsInfoViewController");
  nav->popViewController(false);
  driver.settle();
  driver.selectRow(table(), {0, 1});  // 102 is nowhere
  driver.settle();
  // 102 has a detail nowhere, so its row alerts like an offline channel.
  EXPECT_EQ(alertMessage(), kOffline);
}

}  // namespace
}  // namespace wandora::testing

namespace wandora::testing {
namespace {

// The lists are full height: back from a content screen (which shows the tab
// bar once it has gone) the tab bar is hidden again.
TEST_F(ChannelBrowserTest, BackFromADetailTheListHidesTheTabBarAgain) {
  WDRHotspot hotspot;
  hotspot.hotspotId = 101;
  hotspot.hotspotName = "小笼包";
  serverHotspots[101] = hotspot;
  // Records HiddenTab and ShowTab in the order they are posted.
  std::vector<std::string> tabNotes;
  auto& center = ui::NotificationCenter::defaultCenter();
  // Its pointer is the observer key for both names, so one removeObserver drops both.
  int owner = 0;
  for (const char* name : {"HiddenTab", "ShowTab"})
    center.addObserver(&owner, name,
                       [&tabNotes, name](const ui::Notification&) { tabNotes.push_back(name); });
  showGrid();
  tapChannel("美食");
  driver.selectRow(table(), {0, 0});
  driver.settle();
  driver.advance(1.0);
  ASSERT_EQ(topName(), "WDRHotspotsInfoViewController");
  nav->popViewController(true);
  driver.advance(1.0);
  driver.settle();
  // Removed before tabNotes and owner go out of scope, because the callbacks capture tabNotes by
  // reference.
  center.removeObserver(&owner);
  ASSERT_FALSE(tabNotes.empty());
  // Whatever was posted in between, the last note must hide the tab bar.
  EXPECT_EQ(tabNotes.back(), "HiddenTab") << ::testing::PrintToString(tabNotes);
}

TEST_F(ChannelBrowserTest, ANoteRowOpensTheScreenItsPresentationAsksFor) {
  // Gives 购物 (id 50) one stored note child, so its list has a row.
  store({makeChannel(51, 50, "游记", 4, 0, 501)});
  struct Case {
    int isMoreImg;
    int imgCount;
    const char* opened;  // nullptr: the list stays
  };
  // isMoreImg 0 with images opens the scenic info screen; isMoreImg 1, or 0 with no images, opens
  // the multi-image note; isMoreImg 2 or a negative image count opens nothing.
  const Case cases[] = {
      {0, 3, "WDRScenicSpotsInfoController"},
      {1, 0, "WDRNoteMoreImgViewController"},
      {0, 0, "WDRNoteMoreImgViewController"},
      {2, 0, nullptr},
      {0, -1, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.isMoreImg) + "/" + std::to_string(c.imgCount));
    // Captures the case by value, because the service stays installed after the loop's iteration
    // ends.
    appContext.services<ChannelsServices>().getNoteById = [c](std::int32_t id) -> std::optional<WDRNote> {
      WDRNote note;
      note.noteId = id;
      note.title = "西湖游记";
      note.isMoreImg = c.isMoreImg;
      note.imgCount = c.imgCount;
      return note;
    };
    showGrid();
    tapChannel("购物");
    // The list screen's name, to compare with when a case opens nothing.
    const std::string list = topName();
    driver.selectRow(table(), {0, 0});
    driver.settle();
    EXPECT_EQ(topName(), c.opened ? std::string(c.opened) : list);
  }
}

TEST_F(ChannelBrowserTest, AGroupRowOpensItsChildrenAsAnotherList) {
  // 西湖景区 (60), under 景点, is a group row with one child, 61.
  store({makeChannel(60, 20, "西湖景区", 1, 3), makeChannel(61, 60, "断桥残雪", 5, 0, 1002)});
  showGrid();
  driver.tapText("景点");  // the name under the picture opens the channel too
  driver.settle();
  ASSERT_EQ(top()->title(), "景点");
  driver.tapText("西湖景区");
  driver.settle();
  EXPECT_EQ(top()->title(), "西湖景区");
  EXPECT_NE(driver.findByText("断桥残雪"), nullptr);
  // One refresh for 景点 and one for 西湖景区.
  EXPECT_EQ(refreshes, 2);
}

}  // namespace
}  // namespace wandora::testing
