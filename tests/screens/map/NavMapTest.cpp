#include <gtest/gtest.h>

#include <cmath>

#include "geo/MapZoom.h"
#include "screens/map/MapFixture.h"
#include "ui/Button.h"
#include "ui/MapView.h"
#include "ui/SegmentedControl.h"

namespace wandora::testing {
namespace {

struct NavMapTest : MapFixture {
  NavMapTest() {
    hotspots = {makeHotspot(1, "西湖", 1, 30.25, 120.15, "a.wav"), makeHotspot(2, "酒店", 2, 30.251, 120.151),
                makeHotspot(3, "楼外楼", 3, 30.252, 120.152),      makeHotspot(4, "商场", 4, 30.253, 120.153),
                makeHotspot(5, "酒吧", 5, 30.254, 120.154),        makeHotspot(6, "码头", 7, 30.255, 120.155),
                makeHotspot(7, "日界线", 1, 30.256, 180.2)};
    nearby = hotspots;
  }
  ui::MapView& map() { return *driver.findKind<ui::MapView>(); }
  bool selected(const char* button) {
    return static_cast<ui::Button*>(driver.findByAccessibilityLabel(button))->selected();
  }
  Search lastSearch() {
    std::lock_guard lock(mutex);
    return searches.back();
  }
  std::vector<ui::View*> markers() {
    return driver.findAll([](ui::View& v) { return std::string(v.className()) == "HotspotMarkerView"; });
  }
};

TEST_F(NavMapTest, TypeButtonsFollowTheHourAndChooseWhatIsSearched) {
  struct Case {
    int hour;
    const char* types;
  };
  for (const Case c : {Case{9, "4,1"}, Case{12, "3,4,1"}, Case{7, "2,4,1"}, Case{21, "5,4,1"}}) {
    SCOPED_TRACE(c.hour);
    hour = c.hour;
    openMapTab();
    EXPECT_EQ(lastSearch().types, c.types);
    EXPECT_EQ(lastSearch().count, 20);
    EXPECT_TRUE(selected("noteButton"));
    EXPECT_TRUE(selected("shoppingButton"));
  }
}

TEST_F(NavMapTest, MarkersShowTheIconOfTheirTypeAtTheMapPair) {
  openMapTab();
  // Seven hotspots; the one beyond longitude 180 is not drawn.
  EXPECT_EQ(markers().size(), 6u);
  for (const char* icon : {"intrest.png", "hotel.png", "foot.png", "shopping_.png", "fun_.png"})
    EXPECT_NE(driver.findByImage(icon), nullptr) << icon;
  // The map is centred on the first hotspot's map pair at zoom 14.
  const auto centre = map().region().center;
  EXPECT_NEAR(centre.latitude, 30.25 - 0.002, 1e-6);
  EXPECT_NEAR(centre.longitude, 120.15 + 0.005, 1e-6);
  const auto& region = map().region();
  const MapRegion zoom14 = MapZoom::setCenterCoordinate({centre.latitude, centre.longitude}, 14,
                                                        {map().bounds().width(), map().bounds().height()});
  EXPECT_NEAR(region.span.longitudeDelta, zoom14.span.longitudeDelta, 1e-9);

  // On the satellite map the world pair is used.
  driver.selectSegment(*driver.findKind<ui::SegmentedControl>(), "卫星");
  bool atWorldPair = false;
  for (const auto& annotation : map().annotations())
    if (annotation->title == "西湖") atWorldPair = annotation->coordinate == ui::Coordinate{30.25, 120.15};
  EXPECT_TRUE(atWorldPair);
  EXPECT_EQ(map().mapType(), ui::MapType::Satellite);
}

TEST_F(NavMapTest, ALongPressPinsThePointAndSearchesAroundIt) {
  openMapTab();
  const auto searchesBefore = searches.size();
  const ui::Point local{160, 200};
  const ui::Coordinate pressed = map().convertPointToCoordinate(local);
  driver.longPressAt(map().convertToWindow(local));
  bool pinned = false;
  for (const auto& annotation : map().annotations())
    if (annotation->title == "大头针的位置") pinned = annotation->coordinate == pressed;
  EXPECT_TRUE(pinned);
  EXPECT_EQ(searches.size(), searchesBefore) << "the search waits half a second";
  driver.advance(0.5);
  driver.settle();
  ASSERT_EQ(searches.size(), searchesBefore + 1);
  EXPECT_DOUBLE_EQ(lastSearch().latitude, pressed.latitude);
  EXPECT_DOUBLE_EQ(lastSearch().longitude, pressed.longitude);
  EXPECT_EQ(lastSearch().count, 20);

  // "更多热点" asks for one more page around the pin.
  driver.tapText("更多热点");
  driver.settle();
  EXPECT_EQ(lastSearch().count, 40);
  EXPECT_DOUBLE_EQ(lastSearch().latitude, pressed.latitude);
}

TEST_F(NavMapTest, TheLocationButtonCentresOnTheNextPosition) {
  openMapTab();
  walkTo(30.30, 120.20);
  EXPECT_GT(std::abs(map().region().center.latitude - 30.30), 1e-3)
      << "a position alone does not move the map";
  driver.tap(*driver.findByAccessibilityLabel("定位"));
  walkTo(30.3001, 120.20);
  EXPECT_NEAR(map().region().center.latitude, 30.3001, 1e-6);
  EXPECT_NEAR(map().region().center.longitude, 120.20, 1e-6);
}

TEST_F(NavMapTest, AHotspotNotDownloadedIsNotOpened) {
  hotspots[0].isDownload = 0;
  openMapTab();
  for (const auto& annotation : map().annotations())
    if (annotation->title == "西湖") driver.tapAnnotation(map(), *annotation);
  driver.tapText("西湖");
  driver.settle();
  ASSERT_NE(driver.alert(), nullptr);
  EXPECT_EQ(driver.alert()->message(), "该热点尚未下载，请连接网络后到\"个人中心\"下载离线包");
}

TEST_F(NavMapTest, HeadingUpdatesTurnTheMapInHeadingMode) {
  openMapTab();
  driver.deliverHeading(90);
  driver.settle();
  EXPECT_EQ(map().rotation(), 0) << "not in heading mode";
  driver.tap(*driver.findByAccessibilityLabel("方向"));
  EXPECT_NE(driver.findByImage("my_head_select.png"), nullptr);
  driver.deliverHeading(90);
  driver.advance(0.3);
  EXPECT_NEAR(map().rotation(), -M_PI / 2, 1e-9);
  driver.tap(*driver.findByAccessibilityLabel("方向"));
  driver.advance(0.3);
  EXPECT_NEAR(map().rotation(), 0, 1e-9);
}

}  // namespace
}  // namespace wandora::testing
