#include <gtest/gtest.h>

#include "screens/channels/WDRHotspotsInfoViewController.h"
#include "screens/common/ScreenArguments.h"
#include "screens/map/MapFixture.h"
#include "ui/MapView.h"
#include "ui/NotificationCenter.h"
#include "ui/SegmentedControl.h"

namespace wandora::testing {
namespace {

struct RouteTest : MapFixture {
  std::vector<std::optional<platform::Location>> origins;
  std::optional<std::vector<platform::Location>> answer;
  bool routeWaits = false;  // the route service waits at the gate

  RouteTest() {
    appContext.services<MapServices>().route = [this](const std::optional<platform::Location>& origin,
                                                      const Coordinate&) {
      if (routeWaits) gate->pass();
      std::lock_guard lock(mutex);
      origins.push_back(origin);
      return answer;
    };
  }
  static platform::Location at(double lat, double lon) {
    platform::Location l;
    l.latitude = lat;
    l.longitude = lon;
    return l;
  }
  // Opens the route screen; with `settle` off, the route's answer may still be on its way.
  void openRoute(bool settle = true) {
    HotspotArguments args;
    args.hotspot = makeHotspot(1, "西湖", 1, 30.25, 120.15);
    nav = std::make_shared<ui::NavigationController>(appContext.registry().make(screens::kNavView, args));
    driver.window().setRootViewController(nav);
    if (settle) {
      driver.settle();
    } else {
      driver.pump();
    }
  }
  ui::MapView& map() { return *driver.findKind<ui::MapView>(); }
};

TEST_F(RouteTest, TheRouteIsDrawnWithItsEndsFromTheStoredPosition) {
  WDRPositionSession::setCoordinate(at(30.26, 120.16));
  answer = std::vector<platform::Location>{at(30.26, 120.16), at(30.255, 120.155), at(30.25, 120.15)};
  openRoute();
  ASSERT_EQ(origins.size(), 1u);
  ASSERT_TRUE(origins[0]);
  EXPECT_DOUBLE_EQ(origins[0]->latitude, 30.26);
  EXPECT_EQ(driver.alert(), nullptr);
  ASSERT_EQ(map().overlays().size(), 1u);
  EXPECT_EQ(map().overlays()[0]->points.size(), 3u);
  auto* start = driver.findByImage("start_icon.png");
  auto* end = driver.findByImage("end_icon.png");
  ASSERT_NE(start, nullptr);
  ASSERT_NE(end, nullptr);
  EXPECT_EQ(static_cast<ui::AnnotationView*>(start)->annotation()->coordinate,
            (ui::Coordinate{30.26, 120.16}));
  EXPECT_EQ(static_cast<ui::AnnotationView*>(end)->annotation()->coordinate, (ui::Coordinate{30.25, 120.15}));
  // The whole route is in view, and both markers whole, a little inside the
  // map's edges (the route runs corner to corner of its rectangle).
  for (const auto& p : map().overlays()[0]->points)
    EXPECT_TRUE(map().bounds().contains(map().convertCoordinateToPoint(p)));
  for (auto* marker : {start, end}) {
    const auto frame = marker->frame();
    EXPECT_GE(frame.x(), 7 - 1e-6);
    EXPECT_GE(frame.y(), 7 - 1e-6);
    EXPECT_LE(frame.maxX(), map().bounds().width() - 7 + 1e-6);
    EXPECT_LE(frame.maxY(), map().bounds().height() - 7 + 1e-6);
  }
}

TEST_F(RouteTest, WithoutAPositionItSaysSoAndStillAsks) {
  answer = std::vector<platform::Location>{at(30.25, 120.15)};
  routeWaits = true;
  openRoute(false);
  ASSERT_NE(driver.alert(), nullptr);
  EXPECT_EQ(driver.alert()->message(), "您的定位服务未开启，请在系统\"设置\"中开启此服务。");
  // The alert is above the wait view: it can be dismissed while the route is asked for.
  driver.tapText("确定");
  EXPECT_EQ(driver.alert(), nullptr);
  gate->open(1);
  driver.settle();
  ASSERT_EQ(origins.size(), 1u);
  EXPECT_FALSE(origins[0]) << "the default origin is the route service's";
  // A one-point route: both markers on that point.
  EXPECT_NE(driver.findByImage("start_icon.png"), nullptr);
  EXPECT_NE(driver.findByImage("end_icon.png"), nullptr);
  // A position now is stored; the route is not asked again.
  walkTo(30.27, 120.17);
  EXPECT_TRUE(WDRPositionSession::coordinate());
  EXPECT_EQ(origins.size(), 1u);
}

// A guide server slower than the walk: one conversion at a time, the newest
// waiting position next, so an old position is never stored over a newer one.
TEST_F(RouteTest, PositionsAreConvertedOneAtATimeNewestLast) {
  std::vector<double> converted;  // latitudes, in the order conversions started
  auto& convert = appContext.services<MapServices>().convertPosition;
  convert = [this, &converted, gate = gate, plain = convert](const platform::Location& delivered,
                                                             bool mapTab) {
    bool first = false;
    {
      std::lock_guard lock(mutex);
      first = converted.empty();
      converted.push_back(delivered.latitude);
    }
    if (first) gate->pass();
    return plain(delivered, mapTab);
  };
  openRoute();
  driver.pressAlertButton("确定");
  for (const double latitude : {30.27, 30.28, 30.29})
    driver.deliverLocation(latitude, 120.17);
  gate->open(1);
  driver.settle();
  std::lock_guard lock(mutex);
  EXPECT_EQ(converted, (std::vector<double>{30.27, 30.29}));
  ASSERT_TRUE(WDRPositionSession::coordinate());
  EXPECT_DOUBLE_EQ(WDRPositionSession::coordinate()->latitude, 30.29);
}

TEST_F(RouteTest, NoRouteSaysSo) {
  WDRPositionSession::setCoordinate(at(30.26, 120.16));
  openRoute();
  ASSERT_NE(driver.alert(), nullptr);
  EXPECT_EQ(driver.alert()->message(), "未计算出最佳路线");
  EXPECT_TRUE(map().overlays().empty());
}

struct HotspotMapTest : MapFixture {};

TEST_F(HotspotMapTest, TheHotspotIsShownByTypeAndMapType) {
  HotspotArguments args;
  args.hotspot = makeHotspot(5, "【古迹】岳王庙", 5, 30.25, 120.15);
  nav = std::make_shared<ui::NavigationController>(appContext.registry().make(screens::kHotspotMap, args));
  driver.window().setRootViewController(nav);
  driver.settle();
  auto& map = *driver.findKind<ui::MapView>();
  ASSERT_EQ(map.annotations().size(), 1u);
  EXPECT_EQ(map.annotations()[0]->coordinate, (ui::Coordinate{30.248, 120.155}))
      << "the map pair on a street map";
  EXPECT_NE(driver.findByImage("fun_.png"), nullptr);
  driver.tapAnnotation(map, *map.annotations()[0]);
  EXPECT_NE(driver.findByText("【古迹】岳王庙"), nullptr) << "the bubble shows the whole name";
  driver.selectSegment(*driver.findKind<ui::SegmentedControl>(), "卫星");
  ASSERT_EQ(map.annotations().size(), 1u);
  EXPECT_EQ(map.annotations()[0]->coordinate, (ui::Coordinate{30.25, 120.15}))
      << "the world pair on a satellite map";
}

TEST_F(HotspotMapTest, TheBubbleOpensTheHotspotsDetail) {
  HotspotArguments args;
  args.hotspot = makeHotspot(5, "岳王庙", 5, 30.25, 120.15);
  nav = std::make_shared<ui::NavigationController>(appContext.registry().make(screens::kHotspotMap, args));
  driver.window().setRootViewController(nav);
  driver.settle();
  auto& map = *driver.findKind<ui::MapView>();
  ASSERT_EQ(map.annotations().size(), 1u);
  driver.tapAnnotation(map, *map.annotations()[0]);
  driver.tapText("岳王庙");
  driver.settle();
  ASSERT_EQ(nav->viewControllers().size(), 2u);
  auto* detail = dynamic_cast<WDRHotspotsInfoViewController*>(nav->topViewController());
  ASSERT_NE(detail, nullptr);
  EXPECT_EQ(detail->title(), "岳王庙");
}

// Like the hotspot detail, which shows the tab bar again once it is gone.
struct DetailLike : ui::ViewController {
  void viewDidDisappear(bool) override { ui::NotificationCenter::defaultCenter().post("ShowTab"); }
};

struct TabBarTest : MapFixture {};

TEST_F(TabBarTest, MapScreensOpenedFromTheDetailLeaveTheTabBarHidden) {
  std::vector<std::string> posted;
  auto& center = ui::NotificationCenter::defaultCenter();
  for (const std::string name : {"HiddenTab", "ShowTab"})
    center.addObserver(&posted, name, [&posted, name](const ui::Notification&) { posted.push_back(name); });
  for (const char* screen : {screens::kHotspotMap, screens::kNavView}) {
    SCOPED_TRACE(screen);
    nav = std::make_shared<ui::NavigationController>(std::make_shared<DetailLike>());
    driver.window().setRootViewController(nav);
    driver.settle();
    HotspotArguments args;
    args.hotspot = makeHotspot(5, "岳王庙", 5, 30.25, 120.15);
    posted.clear();
    nav->pushViewController(appContext.registry().make(screen, args), true);
    driver.advance(1);
    driver.settle();
    ASSERT_FALSE(posted.empty());
    EXPECT_EQ(posted.back(), "HiddenTab");
    while (driver.alert())
      driver.pressAlertButton("确定");
  }
  center.removeObserver(&posted);
}

}  // namespace
}  // namespace wandora::testing
