#include <algorithm>

#include "screens/channels/WDRHotspotsInfoViewController.h"
#include "screens/common/ScreenNames.h"
#include "screens/guide/TravelDistance.h"
#include "screens/guide/TravelFixture.h"
#include "screens/guide/WDRTravelLineController.h"
#include "screens/guide/WDRTravelLineInfoController.h"
#include "ui/Button.h"
#include "ui/MapView.h"
#include "ui/ScreenHelpers.h"
#include "ui/SearchBar.h"
#include "ui/SegmentedControl.h"
#include "ui/TableView.h"
#include "ui/TextView.h"

namespace wandora::testing {
namespace {

struct TravelLineTest : TravelFixture {
  std::shared_ptr<ui::NavigationController> nav;

  void openLine(std::int32_t lineId) {
    RecordArguments args;
    args.recordId = lineId;
    nav = showInNavigation(appContext.registry().make(screens::kTravelLineInfo, args));
    driver.settle();
  }
  void openList(std::vector<WDRTravelLine> shown) {
    TravelLineListArguments args;
    args.lines = std::move(shown);
    nav = showInNavigation(appContext.registry().make(screens::kTravelLine, args));
    driver.settle();
  }
  ui::Button& button(const std::string& text) { return dynamic_cast<ui::Button&>(*driver.findByText(text)); }
  ui::Button& tab(const std::string& label) {
    return dynamic_cast<ui::Button&>(*driver.findByAccessibilityLabel(label));
  }
  ui::TableView& table() { return *driver.findKind<ui::TableView>(); }
  std::vector<std::string> rowNames() {
    std::vector<std::string> names;
    for (int row = 0; row < table().numberOfRows(0); ++row) {
      auto* cell = table().cellForRow({0, row});
      for (auto* v : driver.findAll([cell](ui::View& view) { return view.isDescendantOf(cell); }))
        if (auto* label = dynamic_cast<ui::Label*>(v); label && label->textColor() == ui::rgb(255, 128, 0))
          names.push_back(label->text());
    }
    return names;
  }
};

TEST_F(TravelLineTest, DistanceTextsFollowTheThreeRanges) {
  struct Case {
    double metres;
    std::optional<TravelDistanceTexts> texts;
  } cases[] = {
      {150, TravelDistanceTexts{"150.00", "米"}},
      {1000, TravelDistanceTexts{"1000.00", "米"}},
      {1500, TravelDistanceTexts{"1.50", "公里"}},
      {100000, TravelDistanceTexts{"100.00", "公里"}},
      {150000, TravelDistanceTexts{">100", "公里"}},
      {-3, TravelDistanceTexts{}},
      {0, std::nullopt},
  };
  for (const auto& c : cases)
    EXPECT_EQ(travelDistanceTexts(c.metres), c.texts) << c.metres;
}

TEST_F(TravelLineTest, IntroductionFirstThenDayByDay) {
  lines[701] = twoDays();
  openLine(701);
  EXPECT_EQ(nav->topViewController()->title(), "西湖经典两日游");
  auto* notes = driver.findKind<ui::TextView>();
  ASSERT_NE(notes, nullptr);
  EXPECT_EQ(notes->text(), "第二天建议早起，避开灵隐寺的人流。");
  EXPECT_FALSE(notes->editable());
  EXPECT_NE(driver.findByImage("lineIntro.png"), nullptr);
  EXPECT_NE(driver.findByImage("lineDays.png"), nullptr);
  EXPECT_NE(driver.findByImage("lineMap.png"), nullptr);
  EXPECT_EQ(driver.findByText("第 1 天"), nullptr) << "the day chooser is hidden with the notes";

  driver.tap(tab("每日行程"));
  driver.settle();
  EXPECT_NE(driver.findByText("第 1 天"), nullptr);
  EXPECT_FALSE(button("前一天").enabled());
  EXPECT_TRUE(button("后一天").enabled());
  EXPECT_EQ(rowNames(), (std::vector<std::string>{"断桥残雪", "孤山", "雷峰塔"}));
  EXPECT_NE(driver.findByText("90min"), nullptr);
  EXPECT_NE(driver.findByText("建议停留1小时"), nullptr);

  driver.tap(button("后一天"));
  driver.settle();
  EXPECT_NE(driver.findByText("第 2 天"), nullptr);
  EXPECT_EQ(rowNames(), (std::vector<std::string>{"灵隐寺"}));
  EXPECT_TRUE(button("前一天").enabled());
  EXPECT_FALSE(button("后一天").enabled());

  driver.tap(button("前一天"));
  driver.settle();
  EXPECT_NE(driver.findByText("第 1 天"), nullptr);
  EXPECT_EQ(rowNames().size(), 3u);
  EXPECT_FALSE(button("前一天").enabled());
}

TEST_F(TravelLineTest, AOneDayLineHasBothDayButtonsDisabled) {
  auto line = twoDays();
  line.days = 1;
  line.hotspotDic.erase("2");
  lines[701] = line;
  openLine(701);
  driver.tap(tab("每日行程"));
  driver.settle();
  EXPECT_FALSE(button("前一天").enabled());
  EXPECT_FALSE(button("后一天").enabled());
}

TEST_F(TravelLineTest, TheMapPlacesTheDaysHotspotsAndTheRouteInVisitingOrder) {
  lines[701] = twoDays();
  openLine(701);
  driver.tap(tab("线路地图"));
  driver.settle();
  auto& map = *driver.findKind<ui::MapView>();
  ASSERT_TRUE(map.isVisibleInTree());
  ASSERT_EQ(map.annotations().size(), 3u);
  // Centred on the first hotspot's map pair.
  EXPECT_NEAR(map.centerCoordinate().latitude, 30.2596 + 0.002, 1e-6);
  EXPECT_NEAR(map.centerCoordinate().longitude, 120.1532 + 0.005, 1e-6);
  ASSERT_EQ(map.overlays().size(), 1u);
  const auto& points = map.overlays()[0]->points;
  ASSERT_EQ(points.size(), 3u);
  EXPECT_NEAR(points[1].latitude, 30.2560 + 0.002, 1e-9);
  EXPECT_NEAR(points[2].latitude, 30.2316 + 0.002, 1e-9);

  driver.tap(button("后一天"));
  driver.settle();
  EXPECT_EQ(map.annotations().size(), 1u);
  EXPECT_TRUE(map.overlays().empty()) << "one hotspot makes no route";
}

TEST_F(TravelLineTest, TheSatelliteMapPlacesTheDayAtTheWorldPairs) {
  lines[701] = twoDays();
  openLine(701);
  EXPECT_EQ(driver.findByText("卫星"), nullptr) << "the switch shows with the map only";
  driver.tap(tab("线路地图"));
  driver.settle();
  auto& map = *driver.findKind<ui::MapView>();
  driver.selectSegment(*driver.findKind<ui::SegmentedControl>(), "卫星");
  driver.settle();
  EXPECT_EQ(map.mapType(), ui::MapType::Satellite);
  ASSERT_EQ(map.annotations().size(), 3u);
  EXPECT_NEAR(map.annotations()[1]->coordinate.latitude, 30.2560, 1e-9);
  ASSERT_EQ(map.overlays().size(), 1u);
  EXPECT_NEAR(map.overlays()[0]->points[2].latitude, 30.2316, 1e-9) << "the route follows the markers";

  // The next day keeps the map type and is centred on its first hotspot.
  driver.tap(button("后一天"));
  driver.settle();
  ASSERT_EQ(map.annotations().size(), 1u);
  EXPECT_NEAR(map.centerCoordinate().latitude, map.annotations()[0]->coordinate.latitude, 1e-6);
  driver.selectSegment(*driver.findKind<ui::SegmentedControl>(), "地图");
  driver.settle();
  EXPECT_NEAR(map.annotations()[0]->coordinate.latitude - 0.002, twoDays().hotspotDic.at("2")[0].latitude,
              1e-9);
}

TEST_F(TravelLineTest, AnEmptyLineShowsNoRowsAndAnEmptyMap) {
  auto line = twoDays();
  line.hotspotDic.clear();
  lines[701] = line;
  openLine(701);
  driver.tap(tab("每日行程"));
  driver.settle();
  EXPECT_EQ(table().numberOfRows(0), 0);
  driver.tap(button("后一天"));
  driver.tap(tab("线路地图"));
  driver.settle();
  EXPECT_TRUE(driver.findKind<ui::MapView>()->annotations().empty());
  EXPECT_EQ(driver.alert(), nullptr);
}

TEST_F(TravelLineTest, RowsShowTheDistanceFromTheFirstPosition) {
  lines[701] = twoDays();
  openLine(701);
  driver.tap(tab("每日行程"));
  driver.settle();
  EXPECT_EQ(driver.findByText("米"), nullptr);
  EXPECT_EQ(driver.findByText("公里"), nullptr);
  // 1.5 km north of the Broken Bridge (one minute of latitude is 1852 m).
  driver.deliverLocation(30.2596 - 1500.0 / 1852.0 / 60.0, 120.1532);
  driver.settle();
  auto* first = table().cellForRow({0, 0});
  auto texts = [&](ui::View* cell) {
    std::vector<std::string> shown;
    for (auto* v : driver.findAll([cell](ui::View& view) { return view.isDescendantOf(cell); }))
      if (auto* label = dynamic_cast<ui::Label*>(v)) shown.push_back(label->text());
    return shown;
  };
  auto shown = texts(first);
  EXPECT_NE(std::find(shown.begin(), shown.end(), "1.50"), shown.end());
  EXPECT_NE(std::find(shown.begin(), shown.end(), "公里"), shown.end());
}

TEST_F(TravelLineTest, ALineThatCannotBeReadIsReported) {
  openLine(404);
  ASSERT_NE(driver.alert(), nullptr);
  EXPECT_EQ(driver.alert()->message(), WDRTravelLineInfoController::kLoadFailed);
  driver.pressAlertButton("确定");
  EXPECT_EQ(ui::currentWaitView(), nullptr);
}

TEST_F(TravelLineTest, ChoosingADownloadedHotspotOfADayOpensIt) {
  lines[701] = twoDays();
  auto bridge = lines[701].hotspotDic["1"][0];
  bridge.isDownload = 1;
  hotspots[1002] = bridge;
  openLine(701);
  driver.tap(tab("每日行程"));
  driver.settle();
  driver.selectRow(table(), {0, 1});
  driver.settle();
  ASSERT_NE(driver.alert(), nullptr);
  driver.pressAlertButton("确定");
  driver.selectRow(table(), {0, 0});
  driver.settle();
  EXPECT_NE(dynamic_cast<WDRHotspotsInfoViewController*>(nav->topViewController()), nullptr);
}

TEST_F(TravelLineTest, TheListSearchesTheCitysLinesAndSaysWhenNothingMatches) {
  auto first = twoDays();
  auto second = twoDays();
  second.travelLineId = 702;
  second.lineName = "老杭州三日慢游";
  openList({first, second});
  EXPECT_EQ(nav->topViewController()->title(), "线路");
  EXPECT_EQ(table().numberOfRows(0), 2);
  EXPECT_NE(driver.findByText("老杭州三日慢游"), nullptr);

  auto& bar = *driver.findKind<ui::SearchBar>();
  driver.tap(bar.textField());
  auto* cover = driver.findByAccessibilityLabel("cover");
  ASSERT_NE(cover, nullptr);
  EXPECT_DOUBLE_EQ(cover->backgroundColor().alpha, 0.4);
  EXPECT_TRUE(bar.showsCancelButton());
  EXPECT_EQ(bar.cancelButton().currentTitle(), "搜索");

  driver.type("雪");
  driver.tap(*cover);
  driver.settle();
  EXPECT_EQ(driver.findByAccessibilityLabel("cover"), nullptr);
  EXPECT_EQ(keywordsSearched, std::vector<std::string>{"雪"});
  EXPECT_EQ(table().numberOfRows(0), 0);
  EXPECT_NE(driver.findByText("很抱歉，未找到您需要的信息"), nullptr);

  keywordMatches = {second};
  driver.tap(bar.textField());
  driver.deleteBackward();
  driver.type("老");
  driver.pressReturn();
  driver.settle();
  EXPECT_EQ(table().numberOfRows(0), 1);
  EXPECT_EQ(driver.findByText("很抱歉，未找到您需要的信息"), nullptr);

  // An empty text brings the channel's lines back without a search.
  driver.tap(bar.textField());
  driver.deleteBackward();
  driver.tap(bar.cancelButton());
  driver.settle();
  EXPECT_EQ(table().numberOfRows(0), 2);
  EXPECT_EQ(keywordsSearched.size(), 2u);
}

TEST_F(TravelLineTest, AChosenLineIsFetchedAndOpensOrIsReportedMissing) {
  auto line = twoDays();
  openList({line});
  driver.selectRow(table(), {0, 0});
  driver.settle();
  ASSERT_NE(driver.alert(), nullptr) << "the server has no such line";
  EXPECT_EQ(driver.alert()->message(), "该热点尚未下载，请连接网络后到\"个人中心\"下载离线包");
  driver.pressAlertButton("确定");
  EXPECT_EQ(nav->viewControllers().size(), 1u);

  lines[701] = line;
  driver.selectRow(table(), {0, 0});
  driver.settle();
  ASSERT_NE(dynamic_cast<WDRTravelLineInfoController*>(nav->topViewController()), nullptr);
  EXPECT_EQ(nav->topViewController()->title(), "西湖经典两日游");
}

}  // namespace
}  // namespace wandora::testing
