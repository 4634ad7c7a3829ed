/*
 * Tests the city selection screen through the UI test driver, plus its pure distance-badge helper.
 * The fixture prepares the store; then open() builds the controller either as a first choice or
 * with a null delegate, wraps it in a navigation controller and makes it the window's root.
 * Helpers find what a user sees: the recommended-tile grid (a scroll view that is not a table),
 * the pinyin list, the search bar, the recent-city buttons and the position-city button. Tests
 * change the catalogue, the geocoded result, reachability and delivered locations, then check
 * ordering, the grid/list flip, search matching, history stamping and the hand-over to the tab
 * frame.
 */
#include <algorithm>

#include "screens/shell/ShellFixture.h"
#include "screens/shell/WDRCustomTabbarController.h"
#include "screens/shell/WDRSelectCityController.h"
#include "ui/Animation.h"
#include "ui/Label.h"

namespace wandora::testing {
namespace {

// Holds the navigation controller and the select controller so the screen stays alive while the
// driver inspects it.
struct SelectCityTest : ShellFixture {
  std::shared_ptr<ui::NavigationController> main;
  std::shared_ptr<WDRSelectCityController> select;

  SelectCityTest() { prepareStore(); }

  void open(bool firstChoice) {
    // A first choice uses the nib constructor with true; otherwise the delegate constructor gets a
    // null delegate.
    select = firstChoice ? WDRSelectCityController::initWithNibNameFirstChoose(appContext, true)
                         : WDRSelectCityController::initWithDelegate(appContext, nullptr);
    main = std::make_shared<ui::NavigationController>(select);
    driver.window().setRootViewController(main);
    driver.settle();
  }

  // What the traveller sees, found the way he finds it.
  ui::TableView* list() { return driver.findKind<ui::TableView>(); }
  ui::ScrollView* grid() {
    // The grid is recognised as the one scroll view that is not a table view. It returns null
    // while the list is showing.
    return dynamic_cast<ui::ScrollView*>(driver.find(
        [](ui::View& v) { return dynamic_cast<ui::ScrollView*>(&v) && !dynamic_cast<ui::TableView*>(&v); }));
  }
  ui::SearchBar& searchBar() { return *driver.findKind<ui::SearchBar>(); }
  std::vector<std::string> listNames() {
    std::vector<std::string> names;
    auto* table = list();
    if (!table) return names;
    // Only section 0 is read. Each row is scrolled into view before its cell is read, so rows
    // below the screen are listed too.
    for (int row = 0; row < table->numberOfRows(0); ++row) {
      table->scrollToRow(ui::IndexPath{0, row});
      names.push_back(table->cellForRow(ui::IndexPath{0, row})->textLabel().text());
    }
    return names;
  }
  // The names of the recommended tiles, in order.
  std::vector<std::string> tileNames() {
    std::vector<std::string> names;
    auto* tiles = grid();
    if (!tiles) return names;
    // Each tile's accessibility label carries its city name, in subview order.
    for (auto& tile : tiles->subviews())
      names.push_back(tile->accessibilityLabel());
    return names;
  }
  // The buttons of the row of recently chosen cities, left to right.
  std::vector<ui::Button*> recentButtons() {
    std::vector<ui::Button*> buttons;
    // The recent row is recognised by geometry: buttons at x 115 or more, 31 points tall, whose
    // parent lies above y 60. The position button at x 5 is left out.
    for (auto* v :
         driver.findAll([](ui::View& v) { return dynamic_cast<ui::Button*>(&v) && v.frame().x() >= 115; }))
      if (v->superview() && v->superview()->frame().y() < 60 && v->frame().height() == 31)
        buttons.push_back(static_cast<ui::Button*>(v));
    return buttons;
  }
  // The position city's button at the left of the recent row.
  ui::Button* recentLeftButton() {
    return dynamic_cast<ui::Button*>(driver.find(
        [](ui::View& v) { return dynamic_cast<ui::Button*>(&v) && v.frame() == ui::Rect(5, 2, 105, 31); }));
  }
  std::string rightItemTitle() {
    return main->topViewController()->navigationItem().rightBarButtonItem()->title;
  }
  void search(const std::string& keyword) {
    // The search runs when the bar's cancel button is tapped; while the field is being edited,
    // that button reads "搜索".
    driver.tap(searchBar().textField());
    driver.type(keyword);
    driver.tap(searchBar().cancelButton());
    driver.settle();
  }
};

TEST(SelectCityDistanceTest, BadgeTexts) {
  const WDRCity hangzhou = makeCity(1, "杭州", "hangzhou", 30.0, 120.0);
  struct Case {
    double lat, lon;
    const char* number;
    const char* unit;
  } cases[] = {
      {0, 0, "", ""},                  // no position yet
      {30.0, 181.5, "", ""},           // implausible longitude
      {91.2, 120.0, "", ""},           // implausible latitude
      {30.0, 120.0, "", ""},           // standing on the city: no positive distance
      {30.1116, 120.0, "12", "公里"},  // about 12.4 km
      {43.5, 120.0, ">1000", "公里"},  // about 1500 km
  };
  for (const auto& c : cases) {
    // distanceTexts returns the badge's number and unit separately; both are empty whenever no
    // distance can be shown.
    auto [number, unit] = WDRSelectCityController::distanceTexts(c.lat, c.lon, hangzhou);
    EXPECT_EQ(number, c.number) << c.lat << "," << c.lon;
    EXPECT_EQ(unit, c.unit) << c.lat << "," << c.lon;
  }
}

TEST_F(SelectCityTest, OnlineFirstChoiceListsTheCatalogueByPinyinAndGridsTheRecommended) {
  open(true);
  EXPECT_EQ(select->title(), "城市列表");
  // A first choice opens on the grid; the list is only built once "列表" is tapped.
  EXPECT_EQ(list(), nullptr) << "the grid first";
  EXPECT_EQ(tileNames(), (std::vector<std::string>{"杭州", "北京", "上海"}));
  EXPECT_EQ(grid()->contentSize().height, 103);
  EXPECT_EQ(rightItemTitle(), "列表");
  driver.tapText("列表");
  EXPECT_EQ(rightItemTitle(), "推荐");
  EXPECT_EQ(grid(), nullptr);
  // The list follows pinyin order beijing, hangzhou, shanghai, not the tile order.
  EXPECT_EQ(listNames(), (std::vector<std::string>{"北京", "杭州", "上海"})) << "by pinyin";
  // The two trade places with a one-second flip of the area they share.
  const auto& flip = *ui::Animator::current().recorded().back();
  EXPECT_DOUBLE_EQ(flip.duration, 1.0);
  std::shared_ptr<ui::View> faces;
  for (const auto& change : flip.changes)
    if (change.property == ui::AnimatedProperty::Flip) faces = change.view.lock();
  ASSERT_TRUE(faces) << "the shared area flips";
  EXPECT_TRUE(list()->isDescendantOf(faces.get()));
  driver.tapText("推荐");
  EXPECT_EQ(list(), nullptr);
  // Switching back puts the grid inside the same flipped view, and the right button toggles back
  // to "列表".
  EXPECT_TRUE(grid()->isDescendantOf(faces.get()));
  EXPECT_EQ(rightItemTitle(), "列表");
}

TEST_F(SelectCityTest, OfflineListHoldsExactlyTheInstalledCities) {
  WDRCityDao dao;
  dao.insert(makeCity(1, "杭州", "hangzhou", 30.27, 120.15, 1, 1));
  dao.insert(makeCity(2, "北京", "beijing", 39.90, 116.40, 1, 0));
  dao.insert(makeCity(4, "西安", "xian", 34.34, 108.94, 0, 1));
  // Reachability is turned off before open(), so the screen is built offline and shows only stored
  // cities.
  test.reachability().setReachable(false);
  open(false);
  EXPECT_EQ(tileNames(), (std::vector<std::string>{"杭州"})) << "installed and recommended";
  driver.tapText("列表");
  // 北京 has no install mark, so the offline list leaves it out even though it is stored; 西安 is
  // listed, but its recommend flag is off, so it has no tile.
  EXPECT_EQ(listNames(), (std::vector<std::string>{"杭州", "西安"}));
}

TEST_F(SelectCityTest, OnlyTheThreeNewestHistoryCitiesAreOffered) {
  WDRCityDao dao;
  const char* dates[] = {"2012-01-01 10:00:00", "2012-05-01 10:00:00", "2012-03-01 10:00:00",
                         "2012-04-01 10:00:00"};
  for (int i = 0; i < 4; ++i) {
    // Four cities with ids 10 to 13, each stamped with one of the dates above, out of order.
    auto city = makeCity(10 + i, "城" + std::to_string(i), "c" + std::to_string(i), 30, 120);
    city.historyDate = dates[i];
    dao.insert(city);
  }
  open(true);
  auto recent = recentButtons();
  ASSERT_EQ(recent.size(), 3u);
  std::vector<std::string> names;
  for (auto* b : recent)
    names.push_back(b->displayedText());
  // Sorting by date gives 05-01 (城1), 04-01 (城3), 03-01 (城2); 01-01 (城0) is the fourth and is
  // dropped.
  EXPECT_EQ(names, (std::vector<std::string>{"城1", "城3", "城2"})) << "newest first";
  EXPECT_EQ(recent[0]->frame().x(), 115);
  EXPECT_LE(recent[0]->frame().width(), 65);
  // Buttons are laid out left to right with a 5-point gap after each button's own width.
  EXPECT_EQ(recent[1]->frame().x(), 115 + recent[0]->frame().width() + 5);
}

TEST_F(SelectCityTest, PinyinSearchIsACaseSensitivePrefix) {
  open(true);
  search("Hang");
  // The stored pinyin "hangzhou" does not start with "Hang" under a case-sensitive test.
  EXPECT_TRUE(listNames().empty());  // stored pinyin is lower case here
  // The catalogue is changed in place and used by the next search; the bar is cleared first so the
  // new keyword replaces the old one.
  catalogue[0].pinyin = "Hangzhou";
  searchBar().setText("");
  search("Hang");
  EXPECT_EQ(listNames(), std::vector<std::string>{"杭州"});
  searchBar().setText("");
  search("hang");
  EXPECT_TRUE(listNames().empty());
  searchBar().setText("");
  // Chinese characters are matched against the name, not the pinyin.
  search("北");
  EXPECT_EQ(listNames(), std::vector<std::string>{"北京"});
}

TEST_F(SelectCityTest, SearchFieldCoversTheScreenAndRelabelsItsButton) {
  open(true);
  auto* tile = driver.findByAccessibilityLabel("杭州");
  ASSERT_NE(tile, nullptr);
  driver.tap(searchBar().textField());
  // A cover lies over the tiles while typing: a tap on it only ends the search.
  EXPECT_THROW(driver.tap(*tile), std::runtime_error);
  auto& button = searchBar().cancelButton();
  EXPECT_EQ(button.titleFor(ui::ControlState::Normal), "搜索");
  // The search button stays disabled until the field holds text.
  EXPECT_FALSE(button.enabled());
  driver.type("上");
  EXPECT_TRUE(button.enabled());
  driver.tap(button);
  driver.settle();
  EXPECT_EQ(listNames(), std::vector<std::string>{"上海"});
  driver.tapText("推荐");
  driver.tap(searchBar().textField());
  // A tap at (160, 400) lands on the cover, which ends editing and removes itself.
  driver.tapAt(ui::Point{160, 400});
  EXPECT_EQ(driver.window().firstResponder(), nullptr) << "the cover closes the keyboard";
  EXPECT_NO_THROW(driver.tap(*tile)) << "and goes";
}

TEST_F(SelectCityTest, LocatingPicksThePositionCityAndSortsTilesByDistance) {
  // The geocoder answers "HANGZHOU", which must be matched to the stored pinyin "hangzhou"
  // whatever the case.
  geocoded = "HANGZHOU";
  open(true);
  driver.deliverLocation(31.0, 121.0);
  driver.settle();
  auto position = recentLeftButton();
  ASSERT_NE(position, nullptr);
  EXPECT_EQ(position->displayedText(), "杭州");
  // Tiles are reordered by distance from the delivered fix (31.0, 121.0).
  EXPECT_EQ(tileNames(), (std::vector<std::string>{"上海", "杭州", "北京"})) << "nearest first";
}

TEST_F(SelectCityTest, ThePositionButtonTouchedBeforeTheFixChoosesTheCityOnceFound) {
  geocoded = "HANGZHOU";
  open(true);
  auto* position = recentLeftButton();
  ASSERT_NE(position, nullptr);
  // Before a fix the position button has no city, so the tap does nothing and the button is
  // disabled.
  driver.tap(*position);  // still blank: nothing to choose
  EXPECT_FALSE(position->enabled());
  driver.deliverLocation(31.0, 121.0);
  driver.settle();
  EXPECT_EQ(position->displayedText(), "杭州");
  EXPECT_TRUE(position->enabled());
}

TEST_F(SelectCityTest, UnknownPositionCityReadsLocateFailed) {
  // With no geocoded name, the position button reads "定位失败" instead of staying blank.
  geocoded = std::nullopt;
  open(true);
  driver.deliverLocation(31.0, 121.0);
  driver.settle();
  EXPECT_NE(driver.findByText("定位失败"), nullptr);
}

TEST_F(SelectCityTest, ChoosingARowStampsHistoryAndOpensTheTabFrame) {
  WDRCityDao().insert(makeCity(1, "杭州", "hangzhou", 30.27, 120.15));
  open(true);
  driver.tapText("列表");
  // Row 1 is 杭州 because the list runs beijing, hangzhou, shanghai.
  driver.selectRow(*list(), ui::IndexPath{0, 1});  // 杭州
  driver.settle();
  auto stored = WDRCityDao().getCity(1);
  ASSERT_TRUE(stored);
  ASSERT_TRUE(stored->historyDate);
  // 19 characters is the "YYYY-MM-DD HH:MM:SS" form used for the dates at the top of the history
  // test.
  EXPECT_EQ(stored->historyDate->size(), 19u);
  EXPECT_EQ(WDRAppCache::getStoreCacheValue(WDRAppCache::kStoreCityIdKey), "1");
  // Choosing a city refreshes the channels once, pushes the tab frame and hides the navigation
  // bar.
  EXPECT_EQ(channelRefreshes, 1);
  EXPECT_NE(dynamic_cast<WDRCustomTabbarController*>(main->topViewController()), nullptr);
  EXPECT_TRUE(main->isNavigationBarHidden());
}

// After the cities the exact prefix finds come, under a header, those whose
// pinyin (any case), name's pinyin or initials, or folded name begin with the
// keyword; a row there chooses its city like any other.
TEST_F(SelectCityTest, FurtherMatchesFollowUnderAHeader) {
  // A catalogue entry in traditional characters, reached only by the name's pinyin or by folding 厦
  // to 廈.
  catalogue.push_back(makeCity(4, "廈門", "xiamen", 24.48, 118.09));  // stored in traditional characters
  WDRCityDao().insert(makeCity(1, "杭州", "hangzhou", 30.27, 120.15));
  open(true);
  // Reads section 1, where the further matches appear under the header. It returns an empty list
  // when there is no second section.
  auto further = [this] {
    std::vector<std::string> names;
    auto* table = list();
    if (!table || table->numberOfSections() < 2) return names;
    for (int row = 0; row < table->numberOfRows(1); ++row) {
      table->scrollToRow(ui::IndexPath{1, row});
      names.push_back(table->cellForRow(ui::IndexPath{1, row})->textLabel().text());
    }
    return names;
  };
  struct Case {
    std::string keyword;
    std::vector<std::string> first, further;
  };
  // Each case gives the keyword, the exact-prefix matches in section 0, and the further matches in
  // section 1.
  const Case cases[] = {
      {"hang", {"杭州"}, {}},      // the exact prefix
      {"Hang", {}, {"杭州"}},      // pinyin in any case
      {"HANGZHOU", {}, {"杭州"}},  //
      {"ｈａｎｇ", {}, {"杭州"}},  // full-width
      {"hz", {}, {"杭州"}},        // initials
      {"bj", {}, {"北京"}},        //
      {"sh", {"上海"}, {}},        // exact prefix of the stored pinyin
      {"Xia Men", {}, {"廈門"}},   // the name's pinyin
      {"厦", {}, {"廈門"}},        // folded name
      {"杭zhou", {}, {"杭州"}},    // characters and pinyin mixed
      {"h", {"杭州"}, {}},         // one letter: the exact prefix only
      {"H", {}, {}},               //
      {"zhou", {}, {}},            // from the beginning only
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keyword);
    searchBar().setText("");
    search(c.keyword);
    EXPECT_EQ(listNames(), c.first);
    EXPECT_EQ(further(), c.further);
    // The header is shown only when there are further matches; the not-found notice only when both
    // sections are empty.
    EXPECT_EQ(driver.findByText("拼音/繁体匹配") != nullptr, !c.further.empty());
    EXPECT_EQ(driver.findByText("没有找到这个城市") != nullptr, c.first.empty() && c.further.empty());
  }
  searchBar().setText("");
  search("hz");
  // A row among the further matches stores its city id and opens the tab frame like a row in
  // section 0.
  driver.tapText("杭州");
  driver.settle();
  EXPECT_EQ(WDRAppCache::getStoreCacheValue(WDRAppCache::kStoreCityIdKey), "1");
  EXPECT_NE(dynamic_cast<WDRCustomTabbarController*>(main->topViewController()), nullptr);
}

// Bad keywords find nothing further, say so, and break nothing.
TEST_F(SelectCityTest, BadKeywordsSayNothingWasFound) {
  open(true);
  const std::vector<std::string> keywords = {
      "   ", "ˉˊˇˋ", "x", "😀",     "\"",       "*",   "NEAR",
      "-",   "^",    ":", "hang*", "\"hang\"", "h:z", std::string(60, 'h')};
  for (const auto& keyword : keywords) {
    SCOPED_TRACE(keyword);
    searchBar().setText("");
    search(keyword);
    EXPECT_TRUE(listNames().empty());
    // A failed search still has exactly one section, with no header for further matches.
    EXPECT_EQ(list()->numberOfSections(), 1);
    EXPECT_NE(driver.findByText("没有找到这个城市"), nullptr);
  }
  searchBar().setText("");
  search("bj");
  // A later search that finds something removes the not-found notice.
  EXPECT_EQ(driver.findByText("没有找到这个城市"), nullptr);
}

TEST_F(SelectCityTest, AFirstStartWithoutACatalogueSaysSoAndTriesAgain) {
  const auto cities = catalogue;
  // An empty catalogue makes the first start show a retry message instead of a blank screen.
  catalogue.clear();  // the server could not be asked
  open(true);
  EXPECT_NE(driver.findByText("无法获取城市列表，请检查网络后重试"), nullptr) << "not a blank screen";
  catalogue = cities;
  // The catalogue is restored before "重试" is tapped, so the retry loads the three tiles and
  // removes the message.
  driver.tapText("重试");
  driver.settle();
  const auto shown = driver.visibleTexts();
  EXPECT_EQ(std::count(shown.begin(), shown.end(), std::string("重试")), 0) << "the message went";
  EXPECT_EQ(tileNames(), (std::vector<std::string>{"杭州", "北京", "上海"}));
}

TEST_F(SelectCityTest, SwitchingCitiesHasThePictureBackButtonThatClosesTheScreen) {
  auto base = std::make_shared<ui::ViewController>();
  auto root = std::make_shared<ui::NavigationController>(base);
  driver.window().setRootViewController(root);
  driver.settle();
  select = WDRSelectCityController::initWithDelegate(appContext, nullptr);
  // Switching cities presents the screen modally inside its own navigation controller on top of a
  // plain base controller.
  base->presentModalViewController(std::make_shared<ui::NavigationController>(select), false);
  driver.settle();
  auto* back = dynamic_cast<ui::Button*>(driver.findByText("返回"));
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->backgroundImageFor(ui::ControlState::Normal).resourceName, "hometabs_icon_b_n.png");
  // The back button is a 54 by 30 picture button with the "返回" title.
  EXPECT_EQ(back->frame().size, (ui::Size{54, 30}));
  driver.tap(*back);
  // advance(1) lets the dismissal animation finish before modalViewController is checked.
  driver.advance(1);
  driver.settle();
  EXPECT_EQ(base->modalViewController(), nullptr);
}

TEST_F(SelectCityTest, AListRowsIntroductionEndsBeforeItsThumbnail) {
  // A long introduction and a thumbnail path make the row show both a detail text and a picture.
  catalogue[0].intro = "杭州，简称杭，浙江省省会，素有人间天堂的美誉，西湖风景名胜区闻名天下。";
  catalogue[0].thumbImg = "/city/hz.jpg";
  open(true);
  driver.tapText("列表");
  auto* row = list()->cellForRow(ui::IndexPath{0, 1});  // 杭州
  ASSERT_NE(row, nullptr);
  ASSERT_EQ(row->textLabel().text(), "杭州");
  auto* thumb = driver.find([&](ui::View& v) {
    // The thumbnail is the row's 65-point-wide image.
    return v.isDescendantOf(row) && dynamic_cast<ui::ImageView*>(&v) && v.frame().width() == 65;
  });
  ASSERT_NE(thumb, nullptr);
  const auto thumbLeft = thumb->frameInWindow().x();
  // Both labels must end at or before the thumbnail's left edge in window coordinates, so no text
  // runs under the picture.
  EXPECT_LE(row->detailTextLabel()->frameInWindow().maxX(), thumbLeft);
  EXPECT_LE(row->textLabel().frameInWindow().maxX(), thumbLeft);
}

}  // namespace
}  // namespace wandora::testing
