#include <gtest/gtest.h>

#include <numbers>

#include "screens/common/HotspotCalloutView.h"
#include "ui/testing/Driver.h"

namespace wandora {
namespace {

// A map screen in miniature: markers are 32 x 39 pins standing on their
// coordinate (their top 39 points above it), the callout marker gets the
// bubble with the look under test, and selecting a marker shows its bubble.
struct CalloutScreen : ui::MapViewDelegate {
  HotspotCalloutView::Look look;
  std::shared_ptr<HotspotAnnotation> callout;
  std::shared_ptr<ui::AnnotationView> viewForAnnotation(ui::MapView&,
                                                        const std::shared_ptr<ui::Annotation>& a) override {
    auto hotspot = std::dynamic_pointer_cast<HotspotAnnotation>(a);
    if (hotspot && hotspot->callout) return std::make_shared<HotspotCalloutView>(hotspot, look);
    auto marker = std::make_shared<ui::AnnotationView>(a, "marker");
    marker->setFrame(ui::Rect(0, 0, 32, 39));
    marker->centerOffset = ui::Point{0, -19.5};
    return marker;
  }
  void didSelectAnnotationView(ui::MapView& map, ui::AnnotationView& view) override {
    auto hotspot = std::dynamic_pointer_cast<HotspotAnnotation>(view.annotation());
    if (!hotspot || hotspot->callout) return;
    callout = std::make_shared<HotspotAnnotation>();
    callout->coordinate = hotspot->coordinate;
    callout->hotspot = hotspot->hotspot;
    callout->callout = true;
    HotspotCalloutView::addToMap(map, callout, view);
  }
};

class HotspotCalloutViewTest : public ::testing::Test {
 protected:
  platform::testing::TestContext context;
  ui::testing::Driver driver{context};
  CalloutScreen screen;
  std::shared_ptr<ui::MapView> map = std::make_shared<ui::MapView>(ui::Rect(0, 0, 320, 411));
  std::shared_ptr<HotspotAnnotation> marker;

  void SetUp() override {
    map->setDelegate(&screen);
    driver.window().addSubview(map);
    map->setRegion({{30.25, 120.15}, {0.01, 0.01}});
  }

  // Puts the marker's coordinate at `at` in the map and selects it.
  HotspotCalloutView& select(ui::Point at, const std::string& name = "西湖") {
    WDRHotspot hotspot;
    hotspot.hotspotId = 1;
    hotspot.hotspotName = name;
    marker = std::make_shared<HotspotAnnotation>();
    marker->hotspot = std::make_shared<const WDRHotspot>(hotspot);
    marker->coordinate = map->convertPointToCoordinate(at);
    map->addAnnotation(marker);
    driver.tapAnnotation(*map, *marker);
    auto* bubble = dynamic_cast<HotspotCalloutView*>(map->viewForAnnotation(*screen.callout));
    EXPECT_NE(bubble, nullptr);
    return *bubble;
  }
  const ui::Rect& markerFrame() const { return map->viewForAnnotation(*marker)->frame(); }
};

// The bubble's frame against the marker it stands on: its pointer's tip 20
// points above the marker's top at the marker's middle, the bubble's bottom
// 6 points (the shadow) below the tip, its left end (width - 15) / 2 left of
// the tip; 48 + 8 + 6 + 20 points high.
void expectStandsOn(const HotspotCalloutView& bubble, const ui::Rect& marker, double width) {
  const ui::Rect& f = bubble.frame();
  EXPECT_DOUBLE_EQ(f.width(), width);
  EXPECT_DOUBLE_EQ(f.height(), 82);
  EXPECT_NEAR(f.x(), marker.midX() - (width - 15) / 2, 1e-9);
  EXPECT_NEAR(f.maxY() - 6, marker.y() - 20, 1e-9);
  const ui::Point tip = bubble.pointerTip();
  EXPECT_NEAR(f.x() + tip.x, marker.midX(), 1e-9);
  EXPECT_NEAR(f.y() + tip.y, marker.y() - 20, 1e-9);
}

TEST_F(HotspotCalloutViewTest, BubbleStandsOnItsMarkerAndGrowsAboutItsPointer) {
  struct Case {
    const char* what;
    double lookWidth;
    std::string name;
    double width;
  };
  const Case cases[] = {
      {"fixed width", 250, "西湖", 250},
      {"sized to a long name, capped", 0, "一个名字非常非常非常非常非常非常非常非常长的热点", 194},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    screen.look.width = c.lookWidth;
    HotspotCalloutView& bubble = select({160, 300}, c.name);
    EXPECT_DOUBLE_EQ(bubble.offsetFromParent().x, -(c.width - 15) / 2);
    EXPECT_DOUBLE_EQ(bubble.offsetFromParent().y, -20);
    expectStandsOn(bubble, markerFrame(), c.width);
    // The tip stays in place at every scale the appearing passes through.
    for (const auto& step : CalloutGeometry::kAppearSteps) {
      const ui::Point shown = bubble.transformedPoint(bubble.pointerTip(), step.fromScale, 0);
      EXPECT_NEAR(shown.x, markerFrame().midX(), 1e-9) << step.fromScale;
      EXPECT_NEAR(shown.y, markerFrame().y() - 20, 1e-9) << step.fromScale;
    }
    driver.advance(0.3);
    driver.settle();
    EXPECT_DOUBLE_EQ(bubble.scale(), 1.0);
    // Moved with the map, it keeps standing on the marker.
    map->userPan(-25, 40);
    expectStandsOn(bubble, markerFrame(), c.width);
    map->removeAnnotations(map->annotations());
  }
}

TEST_F(HotspotCalloutViewTest, MapScrollsByWhatTheBubbleLacks) {
  // Markers stand on their coordinate: the tip is 59 points above it, the
  // top of a 250-point bubble 135 points above it. The map is 320 x 411.
  struct Case {
    const char* what;
    ui::Point at;
    ui::Point shift;  // how far the content moves, in points
  };
  // The bubble's left end is 117.5 points left of the tip: it lies 7 points
  // inside both sides for a tip between 124.5 and 180.5.
  const Case cases[] = {
      {"in the middle", {160, 300}, {0, 0}},
      {"on the left and top margins exactly", {124.5, 142}, {0, 0}},
      {"on the right margin exactly", {180.5, 300}, {0, 0}},
      {"tip 10 points from the left edge", {10, 300}, {114.5, 0}},
      {"tip 20 points from the right edge", {300, 300}, {-119.5, 0}},
      {"bubble 35 points above the top", {160, 100}, {0, 42}},
      {"top left corner", {20, 120}, {104.5, 22}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    map->setRegion({{30.25, 120.15}, {0.01, 0.01}});
    const ui::CoordinateRegion before = map->region();
    const double lonPerPoint = before.span.longitudeDelta / 320;
    const double latPerPoint = before.span.latitudeDelta / 411;
    HotspotCalloutView& bubble = select(c.at);
    // The centre moved against the content: west for a shift right, north
    // for a shift down, by the missing points at the current span.
    EXPECT_NEAR(map->centerCoordinate().longitude, before.center.longitude - c.shift.x * lonPerPoint, 1e-12);
    EXPECT_NEAR(map->centerCoordinate().latitude, before.center.latitude + c.shift.y * latPerPoint, 1e-12);
    // The marker and its bubble moved by the same amount.
    const ui::Point now = map->convertCoordinateToPoint(marker->coordinate);
    EXPECT_NEAR(now.x, c.at.x + c.shift.x, 0.05);
    EXPECT_NEAR(now.y, c.at.y + c.shift.y, 0.05);
    expectStandsOn(bubble, markerFrame(), 250);
    EXPECT_GE(bubble.frame().y(), 7 - 0.05);
    EXPECT_GE(bubble.frame().x(), 7 - 0.05);
    EXPECT_LE(bubble.frame().maxX(), 320 - 7 + 0.05);
    map->removeAnnotations(map->annotations());
  }
}

TEST_F(HotspotCalloutViewTest, OnATurnedMapTheTurnedBubbleIsScrolledOntoTheScreen) {
  // Heading mode turns the whole map a quarter clockwise: its top edge is on
  // the screen's right. A bubble 20 points below the map's top (inside the
  // map's own bounds, which is all the unturned rule asks) would stand 32.5
  // points past the screen's right edge.
  map->setRotation(std::numbers::pi / 2);
  HotspotCalloutView& bubble = select({160, 155});
  const ui::Rect& f = bubble.frame();
  for (const ui::Point corner : {ui::Point{f.x(), f.y()}, ui::Point{f.maxX(), f.y()},
                                 ui::Point{f.x(), f.maxY()}, ui::Point{f.maxX(), f.maxY()}}) {
    // Turned about the map's centre (160, 205.5).
    const double x = 160 - (corner.y - 205.5), y = 205.5 + (corner.x - 160);
    EXPECT_GE(x, 7 - 0.05);
    EXPECT_LE(x, 320 - 7 + 0.05);
    EXPECT_GE(y, 7 - 0.05);
  }
  expectStandsOn(bubble, markerFrame(), 250);
}

}  // namespace
}  // namespace wandora
