#include "screens/shell/ShellFixture.h"
#include "screens/shell/WDRCustomTabbarController.h"
#include "screens/shell/WDRSelectCityController.h"
#include "ui/Animation.h"
#include "ui/Label.h"

namespace wandora::testing {
namespace {

struct SelectCityTest : ShellFixture {
  std::shared_ptr<ui::NavigationController> main;
  std::shared_ptr<WDRSelectCityController> select;

  SelectCityTest() { prepareStore(); }

  void open(bool firstChoice) {
    select = firstChoice ? WDRSelectCityController::initWithNibNameFirstChoose(appContext, true)
                         : WDRSelectCityController::initWithDelegate(appContext, nullptr);
    main = std::make_shared<ui::NavigationController>(select);
    driver.window().setRootViewController(main);
    driver.settle();
  }

  std::vector<std::string> listNames() {
    std::vector<std::string> names;
    for (const auto& city : select->citysList())
      names.push_back(city.cityName.value_or(""));
    return names;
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
    auto [number, unit] = WDRSelectCityController::distanceTexts(c.lat, c.lon, hangzhou);
    EXPECT_EQ(number, c.number) << c.lat << "," << c.lon;
    EXPECT_EQ(unit, c.unit) << c.lat << "," << c.lon;
  }
}

TEST_F(SelectCityTest, OnlineFirstChoiceListsTheCatalogueByPinyinAndGridsTheRecommended) {
  open(true);
  EXPECT_EQ(select->title(), "城市列表");
  EXPECT_EQ(listNames(), (std::vector<std::string>{"北京", "杭州", "上海"}));
  EXPECT_EQ(select->hotArray().size(), 3u);
  EXPECT_FALSE(select->cellList());
  EXPECT_TRUE(select->tableView().hidden());
  EXPECT_EQ(select->gridView().contentSize().height, 103);
  EXPECT_EQ(main->topViewController()->navigationItem().rightBarButtonItem()->title, "列表");
  select->toggleListAndGrid();
  EXPECT_TRUE(select->cellList());
  EXPECT_EQ(main->topViewController()->navigationItem().rightBarButtonItem()->title, "推荐");
  EXPECT_EQ(select->tableView().numberOfRows(0), 3);
  // The two trade places with a one-second flip of the area they share.
  const auto& flip = *ui::Animator::current().recorded().back();
  EXPECT_DOUBLE_EQ(flip.duration, 1.0);
  EXPECT_NE(flip.changeOf(select->facesView(), ui::AnimatedProperty::Flip), nullptr);
  EXPECT_EQ(select->tableView().superview(), &select->facesView());
  EXPECT_EQ(select->gridView().superview(), &select->facesView());
  select->toggleListAndGrid();
  EXPECT_FALSE(select->cellList());
  EXPECT_TRUE(select->tableView().hidden());
  EXPECT_EQ(main->topViewController()->navigationItem().rightBarButtonItem()->title, "列表");
}

TEST_F(SelectCityTest, OfflineListHoldsExactlyTheInstalledCities) {
  WDRCityDao dao;
  dao.insert(makeCity(1, "杭州", "hangzhou", 30.27, 120.15, 1, 1));
  dao.insert(makeCity(2, "北京", "beijing", 39.90, 116.40, 1, 0));
  dao.insert(makeCity(4, "西安", "xian", 34.34, 108.94, 0, 1));
  test.reachability().setReachable(false);
  open(false);
  EXPECT_EQ(listNames(), (std::vector<std::string>{"杭州", "西安"}));
  ASSERT_EQ(select->hotArray().size(), 1u);  // installed and recommended
  EXPECT_EQ(select->hotArray()[0].cityId, 1);
}

TEST_F(SelectCityTest, OnlyTheThreeNewestHistoryCitiesAreOffered) {
  WDRCityDao dao;
  const char* dates[] = {"2012-01-01 10:00:00", "2012-05-01 10:00:00", "2012-03-01 10:00:00",
                         "2012-04-01 10:00:00"};
  for (int i = 0; i < 4; ++i) {
    auto city = makeCity(10 + i, "城" + std::to_string(i), "c" + std::to_string(i), 30, 120);
    city.historyDate = dates[i];
    dao.insert(city);
  }
  open(true);
  ASSERT_EQ(select->recentButtons().size(), 3u);
  std::vector<int> ids;
  for (auto& b : select->recentButtons())
    ids.push_back(b->tag());
  EXPECT_EQ(ids, (std::vector<int>{11, 13, 12}));
  EXPECT_EQ(select->recentButtons()[0]->frame().x(), 115);
  EXPECT_LE(select->recentButtons()[0]->frame().width(), 65);
  EXPECT_EQ(select->recentButtons()[1]->frame().x(), 115 + select->recentButtons()[0]->frame().width() + 5);
}

TEST_F(SelectCityTest, PinyinSearchIsACaseSensitivePrefix) {
  open(true);
  select->search("Hang");
  driver.settle();
  EXPECT_TRUE(select->citysList().empty());  // stored pinyin is lower case here
  catalogue[0].pinyin = "Hangzhou";
  select->search("Hang");
  driver.settle();
  EXPECT_EQ(listNames(), std::vector<std::string>{"杭州"});
  select->search("hang");
  driver.settle();
  EXPECT_TRUE(select->citysList().empty());
  select->search("北");
  driver.settle();
  EXPECT_EQ(listNames(), std::vector<std::string>{"北京"});
  EXPECT_TRUE(select->cellList());
}

TEST_F(SelectCityTest, SearchFieldCoversTheScreenAndRelabelsItsButton) {
  open(true);
  driver.tap(select->searchBar().textField());
  ASSERT_NE(select->searchCover(), nullptr);
  EXPECT_NE(select->searchCover()->superview(), nullptr);
  auto& button = select->searchBar().cancelButton();
  EXPECT_EQ(button.titleFor(ui::ControlState::Normal), "搜索");
  EXPECT_FALSE(button.enabled());
  driver.type("上");
  EXPECT_TRUE(button.enabled());
  driver.tap(button);
  driver.settle();
  EXPECT_EQ(select->searchCover()->superview(), nullptr);
  EXPECT_EQ(listNames(), std::vector<std::string>{"上海"});
}

TEST_F(SelectCityTest, LocatingPicksThePositionCityAndSortsTilesByDistance) {
  geocoded = "HANGZHOU";
  open(true);
  driver.deliverLocation(31.0, 121.0);
  driver.settle();
  EXPECT_EQ(select->positionButton().titleFor(ui::ControlState::Normal), "杭州");
  EXPECT_EQ(select->positionButton().tag(), 1);
  ASSERT_EQ(select->hotArray().size(), 3u);
  EXPECT_EQ(select->hotArray()[0].cityId, 3);  // Shanghai is nearest
  EXPECT_EQ(select->hotArray()[2].cityId, 2);
}

TEST_F(SelectCityTest, UnknownPositionCityReadsLocateFailed) {
  geocoded = std::nullopt;
  open(true);
  driver.deliverLocation(31.0, 121.0);
  driver.settle();
  EXPECT_EQ(select->positionButton().titleFor(ui::ControlState::Normal), "定位失败");
}

TEST_F(SelectCityTest, ChoosingARowStampsHistoryAndOpensTheTabFrame) {
  WDRCityDao().insert(makeCity(1, "杭州", "hangzhou", 30.27, 120.15));
  open(true);
  select->toggleListAndGrid();
  driver.selectRow(select->tableView(), ui::IndexPath{0, 1});  // 杭州
  driver.settle();
  auto stored = WDRCityDao().getCity(1);
  ASSERT_TRUE(stored);
  ASSERT_TRUE(stored->historyDate);
  EXPECT_EQ(stored->historyDate->size(), 19u);
  EXPECT_EQ(WDRAppCache::getStoreCacheValue(WDRAppCache::kStoreCityIdKey), "1");
  EXPECT_EQ(channelRefreshes, 1);
  EXPECT_NE(dynamic_cast<WDRCustomTabbarController*>(main->topViewController()), nullptr);
  EXPECT_TRUE(main->isNavigationBarHidden());
}

}  // namespace
}  // namespace wandora::testing
