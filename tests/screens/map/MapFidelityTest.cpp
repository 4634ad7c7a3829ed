// What the map screens show beyond their markers: the type buttons' chosen
// look, the provider's logo, the single-hotspot bubble, the tab bar over
// screens opened from the map tab, and the demo city's markers left whole
// (no groups) at every level the screens open at.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

#include "core/WDRSysConfig.h"
#include "geo/MapZoom.h"
#include "screens/common/ScreenArguments.h"
#include "screens/map/MapFixture.h"
#include "screens/map/MapStyle.h"
#include "screens/shell/BaseTabbarController.h"
#include "ui/Button.h"
#include "ui/FontMetrics.h"
#include "ui/ImageView.h"
#include "ui/MapView.h"
#include "ui/MarkerGroupView.h"
#include "ui/NotificationCenter.h"
#include "ui/testing/Tour.h"

namespace wandora::testing {
namespace {

// The hotspots of the guide server's demo city, at their world pairs shifted
// as the fixture shifts map pairs.
std::vector<WDRHotspot> demoCity() {
  std::ifstream csv(std::string(WANDORA_SOURCE_DIR) + "/tools/guide-server/demo/hotspots.csv");
  std::vector<WDRHotspot> all;
  std::string line;
  std::getline(csv, line);  // header
  while (std::getline(csv, line)) {
    std::vector<std::string> cells;
    std::stringstream row(line);
    for (std::string cell; std::getline(row, cell, ',');)
      cells.push_back(cell);
    if (cells.size() < 7) continue;
    all.push_back(makeHotspot(std::stoi(cells[0]), cells[4], std::stoi(cells[2]), std::stod(cells[5]),
                              std::stod(cells[6])));
  }
  return all;
}

struct MapFidelityTest : MapFixture {
  ui::MapView& map() { return *driver.findKind<ui::MapView>(); }
  std::size_t groupCount() {
    return driver.findAll([](ui::View& v) { return dynamic_cast<ui::MarkerGroupView*>(&v) != nullptr; })
        .size();
  }
  // Hotspot markers inside the map's bounds, and the annotations whose
  // point lies there.
  std::pair<std::size_t, std::size_t> markersAndPlaces() {
    std::size_t markers = 0, places = 0;
    const ui::Rect b = map().bounds();
    for (const auto& annotation : map().annotations()) {
      const ui::Point p = map().convertCoordinateToPoint(annotation->coordinate);
      if (!b.contains(p)) continue;
      ++places;
      if (auto* view = map().viewForAnnotation(*annotation);
          view && std::string(view->className()) == "HotspotMarkerView")
        ++markers;
    }
    return {markers, places};
  }
  void zoomTo(unsigned zoom) {
    const auto c = map().region().center;
    const MapRegion r = MapZoom::setCenterCoordinate({c.latitude, c.longitude}, zoom,
                                                     {map().bounds().width(), map().bounds().height()});
    map().setRegion({{r.center.latitude, r.center.longitude}, {r.span.latitudeDelta, r.span.longitudeDelta}});
    driver.settle();
  }
};

TEST_F(MapFidelityTest, TypeButtonsLookChosenOrNot) {
  hour = 9;  // sights and shopping chosen, hotels, food and fun not
  hotspots = nearby = {makeHotspot(1, "西湖", 1, 30.25, 120.15)};
  openMapTab();
  std::set<std::string> chosenLooks, otherLooks;
  for (const char* name : {"hotelButton", "foodButton", "funButton", "shoppingButton", "noteButton"}) {
    auto* button = dynamic_cast<ui::Button*>(driver.findByAccessibilityLabel(name));
    ASSERT_NE(button, nullptr) << name;
    EXPECT_NE(button->imageFor(ui::ControlState::Selected).resourceName,
              button->imageFor(ui::ControlState::Normal).resourceName)
        << name;
    (button->selected() ? chosenLooks : otherLooks).insert(button->currentImage().resourceName);
  }
  EXPECT_EQ(chosenLooks, (std::set<std::string>{"shopping_type_select.png", "intrest_type_select.png"}));
  EXPECT_EQ(otherLooks, (std::set<std::string>{"hotel_type.png", "foot_type.png", "fun_type.png"}));
  // A toggle shows at once.
  driver.tap(*driver.findByAccessibilityLabel("hotelButton"));
  driver.settle();
  EXPECT_EQ(
      dynamic_cast<ui::Button*>(driver.findByAccessibilityLabel("hotelButton"))->currentImage().resourceName,
      "hotel_type_select.png");
}

TEST_F(MapFidelityTest, TheProviderLogoStands122PointsHigherOnTheMapTabOnly) {
  hotspots = nearby = {makeHotspot(1, "西湖", 1, 30.25, 120.15)};
  openMapTab();
  const ui::Rect tab = map().logoFrame();
  EXPECT_DOUBLE_EQ(map().bounds().height() - tab.maxY(), 6 + map_style::kLogoLift);

  ui::MapView* tabMap = &map();
  HotspotArguments args;
  args.hotspot = hotspots[0];
  nav->pushViewController(appContext.registry().make(screens::kHotspotMap, args), false);
  driver.settle();
  ui::MapView* single = nullptr;
  for (auto* view : driver.findAll([](ui::View& v) { return dynamic_cast<ui::MapView*>(&v) != nullptr; }))
    if (view != tabMap) single = static_cast<ui::MapView*>(view);
  ASSERT_NE(single, nullptr);
  auto& other = *single;
  EXPECT_DOUBLE_EQ(other.bounds().height() - other.logoFrame().maxY(), 6) << "its usual place";
}

TEST_F(MapFidelityTest, TheSingleHotspotBubbleShowsTheFirstPictureAndTheNameOnTheLeft) {
  test.context().configOverrides[WDRSysConfig::kWebSiteKey] = "http://guide.test/";
  HotspotArguments args;
  args.hotspot = makeHotspot(5, "岳王庙", 5, 30.25, 120.15);
  args.hotspot.smaImg = "own_small.jpg";
  WDRImg first, second;
  first.smaImg = "first_small.jpg";
  second.smaImg = "second_small.jpg";
  args.hotspot.imgArray = {first, second};
  nav = std::make_shared<ui::NavigationController>(appContext.registry().make(screens::kHotspotMap, args));
  driver.window().setRootViewController(nav);
  driver.settle();
  auto& map = this->map();
  driver.tap(*map.viewForAnnotation(*map.annotations()[0]));
  driver.settle();
  auto* title = dynamic_cast<ui::Button*>(driver.findByText("岳王庙"));
  ASSERT_NE(title, nullptr);
  // The name, centred in a part of the button as wide as itself, starts at the button's left edge.
  const double nameWidth = ui::FontMetrics::current().textWidth("岳王庙", title->titleFont());
  const ui::EdgeInsets insets = title->titleEdgeInsets();
  EXPECT_EQ(insets.left, 0);
  EXPECT_DOUBLE_EQ(title->frame().width() - insets.left - insets.right, nameWidth);
  auto pictures = driver.findAll([](ui::View& v) {
    auto* image = dynamic_cast<ui::ImageView*>(&v);
    return image && !image->imageURL().empty();
  });
  ASSERT_EQ(pictures.size(), 1u);
  EXPECT_EQ(static_cast<ui::ImageView*>(pictures[0])->imageURL(), "http://guide.test/first_small.jpg");
}

TEST_F(MapFidelityTest, ScreensOpenedFromTheMapTabHideTheTabBar) {
  // The app's own bar: custom buttons of the tab frame, over the map tab.
  auto frame = std::make_shared<BaseTabbarController>();
  nav = std::make_shared<ui::NavigationController>(appContext.registry().make(screens::kNavMap));
  auto second = std::make_shared<ui::NavigationController>(std::make_shared<ui::ViewController>());
  frame->setTabBarBtnArray({std::make_shared<ui::Button>(), std::make_shared<ui::Button>()});
  frame->setViewControllers({nav, second});
  frame->registerTabNotifications();
  hotspots = nearby = {makeHotspot(1, "西湖", 1, 30.25, 120.15)};
  specs = {[] {
    WDRSpecMes m;
    m.id = 9;
    m.title = "湖上音乐节";
    m.latitude = 30.25;
    m.longitude = 120.15;
    return m;
  }()};
  driver.window().setRootViewController(frame);
  driver.settle();
  auto barShown = [&] { return !frame->tabBarBtnArray()[0]->hidden(); };
  ASSERT_TRUE(barShown());

  driver.tap(*driver.findByAccessibilityLabel("列表"));
  driver.advance(1);
  driver.settle();
  ASSERT_EQ(nav->viewControllers().size(), 2u);
  EXPECT_FALSE(barShown()) << "over the hotspot list";
  // A screen opened from the list that shows the bar when it goes leaves it hidden over the list.
  ui::NotificationCenter::defaultCenter().post("ShowTab");
  EXPECT_FALSE(barShown());
  nav->popViewController(false);
  driver.settle();
  EXPECT_TRUE(barShown()) << "back on the map";

  walkTo(30.25, 120.15);  // the ticker starts with the message nearby
  driver.advance(5);
  driver.tap(*driver.findByAccessibilityLabel("特别消息"));
  driver.advance(1);
  driver.settle();
  ASSERT_EQ(nav->viewControllers().size(), 2u);
  EXPECT_EQ(ui::testing::screenNameOf(*nav->topViewController()), "WDRSpecMesInfoController");
  EXPECT_FALSE(barShown()) << "over the special message";
}

TEST_F(MapFidelityTest, TheDemoCityIsDrawnWithoutGroupsAtTheLevelsTheScreensOpenAt) {
  hotspots = nearby = demoCity();
  ASSERT_GT(hotspots.size(), 50u);
  openMapTab();  // centred on the first hotspot at 14
  for (const unsigned zoom : {14u, 11u, 13u, 18u}) {
    SCOPED_TRACE(zoom);
    zoomTo(zoom);
    EXPECT_EQ(groupCount(), 0u);
    const auto [markers, places] = markersAndPlaces();
    EXPECT_GT(places, 0u);
    EXPECT_EQ(markers, places) << "every hotspot shown has its own marker";
  }
  // One level out of the tab's levels the city's overlapping sights group.
  zoomTo(10);
  EXPECT_GT(groupCount(), 0u);
}

}  // namespace
}  // namespace wandora::testing
