// The map view with a city's worth of markers: views only near what is shown
// (reused as the map moves), and markers that would cover each other at an
// overview zoom shown as one group marker, made off the interface thread.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>

#include "geo/MapZoom.h"
#include "ui/ActionSheet.h"
#include "ui/MapView.h"
#include "ui/MarkerGroupView.h"
#include "ui/testing/Driver.h"

using namespace ui;

namespace {

struct Spot : Annotation {};

// Makes a plain picture marker per annotation, reusing what the map gives back.
struct Markers : MapViewDelegate {
  int made = 0;
  std::shared_ptr<AnnotationView> viewForAnnotation(MapView& map,
                                                    const std::shared_ptr<Annotation>& a) override {
    auto view = map.dequeueReusableAnnotationView("spot");
    if (!view) {
      view = make<AnnotationView>(a, "spot");
      view->setFrame(Rect(0, 0, 36, 50));
      view->centerOffset = Point{0, -25};
      view->setImage(Image::named("intrest.png"));
      ++made;
    }
    return view;
  }
};

std::vector<AnnotationView*> markerViews(MapView& map) {
  std::vector<AnnotationView*> out;
  for (const auto& view : map.subviews())
    if (auto* marker = dynamic_cast<AnnotationView*>(view.get());
        marker && !dynamic_cast<MarkerGroupView*>(marker))
      out.push_back(marker);
  return out;
}

std::vector<MarkerGroupView*> groupViews(MapView& map) {
  std::vector<MarkerGroupView*> out;
  for (const auto& view : map.subviews())
    if (auto* group = dynamic_cast<MarkerGroupView*>(view.get())) out.push_back(group);
  return out;
}

class MapViewGroupingTest : public ::testing::Test {
 protected:
  platform::testing::TestContext context;
  ui::testing::Driver driver{context};
  Markers markers;
  std::shared_ptr<MapView> map = make<MapView>(Rect(0, 20, 320, 460));
  void SetUp() override {
    map->setDelegate(&markers);
    driver.window().addSubview(map);
  }
  void TearDown() override { map->setDelegate(nullptr); }

  void showAt(Coordinate centre, unsigned zoom) {
    const wandora::MapRegion r =
        wandora::MapZoom::setCenterCoordinate({centre.latitude, centre.longitude}, zoom, {320, 460});
    map->setRegion({{r.center.latitude, r.center.longitude}, {r.span.latitudeDelta, r.span.longitudeDelta}});
  }

  std::shared_ptr<Spot> spot(double latitude, double longitude, std::string title = "spot") {
    auto s = std::make_shared<Spot>();
    s->coordinate = {latitude, longitude};
    s->title = std::move(title);
    return s;
  }

  // A square city of n x n markers `step` degrees apart from (30.2, 120.1).
  std::vector<std::shared_ptr<Annotation>> city(int n, double step) {
    std::vector<std::shared_ptr<Annotation>> all;
    for (int i = 0; i < n; ++i)
      for (int j = 0; j < n; ++j)
        all.push_back(spot(30.2 + i * step, 120.1 + j * step, std::to_string(i) + "," + std::to_string(j)));
    return all;
  }

  // The annotations whose point lies in the map widened by the view margin.
  std::set<const Annotation*> nearShown() {
    std::set<const Annotation*> near;
    const double m = MapView::kViewMargin;
    for (const auto& a : map->annotations()) {
      const Point p = map->convertCoordinateToPoint(a->coordinate);
      if (p.x >= -m - 1e-6 && p.x <= 320 + m + 1e-6 && p.y >= -m - 1e-6 && p.y <= 460 + m + 1e-6)
        near.insert(a.get());
    }
    return near;
  }
};

TEST_F(MapViewGroupingTest, ViewsLiveOnlyNearTheShownRegionWhilePanningAcrossTheCity) {
  // 2,500 markers over about 5 x 5 km, seen at zoom 15 (the map shows a
  // seventh of the city's width): the map is dragged row by row across all of it.
  map->addAnnotations(city(50, 0.001));
  std::size_t most = 0;
  std::set<const Annotation*> seen;
  for (int row = 0; row < 6; ++row) {
    showAt({30.2 + row * 0.01, 120.1}, 15);
    for (int column = 0; column < 9; ++column) {
      SCOPED_TRACE(std::to_string(row) + "/" + std::to_string(column));
      // A finger pulling the map to the left shows what lies east.
      if (column > 0) driver.dragFrom(Point{300, 250}, -280, 0);
      const auto near = nearShown();
      const auto views = markerViews(*map);
      std::set<const Annotation*> viewed;
      for (auto* view : views) {
        viewed.insert(view->annotation().get());
        const Point tip = map->convertCoordinateToPoint(view->annotation()->coordinate);
        EXPECT_NEAR(view->frame().midX(), tip.x, 1e-6);
        EXPECT_NEAR(view->frame().midY() + 25, tip.y, 1e-6);
      }
      EXPECT_EQ(viewed, near) << "exactly the markers near the shown region have views";
      EXPECT_EQ(views.size(), viewed.size()) << "one view each";
      most = std::max(most, views.size());
      seen.insert(viewed.begin(), viewed.end());
    }
  }
  EXPECT_EQ(seen.size(), 2500u) << "the walk saw the whole city";
  EXPECT_LE(static_cast<std::size_t>(markers.made), most + 32) << "views were reused as the map moved";
}

TEST_F(MapViewGroupingTest, OverlappingMarkersAreOneGroupAtOverviewZoomsOnly) {
  map->setGroupingMaxZoom(12);
  // A cluster of 30 markers within about 200 m, and a lone one.
  auto all = city(6, 0.0004);
  for (int i = 0; i < 6; ++i)
    all.pop_back();
  all.push_back(spot(30.2, 120.11, "lone"));  // a kilometre east
  map->addAnnotations(all);

  showAt({30.2, 120.105}, 13);  // above the grouping levels: every marker on its own
  driver.settle();
  EXPECT_TRUE(groupViews(*map).empty());
  EXPECT_EQ(markerViews(*map).size(), 31u);

  showAt({30.2, 120.105}, 12);
  driver.settle();
  const auto groups = groupViews(*map);
  ASSERT_EQ(groups.size(), 1u);
  EXPECT_EQ(groups[0]->count(), 30u);
  EXPECT_EQ(groups[0]->displayedText(), "30");
  const auto singles = markerViews(*map);
  ASSERT_EQ(singles.size(), 1u);
  EXPECT_EQ(singles[0]->annotation()->title, "lone");

  // Panning reuses the grouping: the groups are there at once, no new work.
  driver.dragFrom(Point{200, 250}, -60, 0);
  ASSERT_EQ(groupViews(*map).size(), 1u);
  EXPECT_EQ(groupViews(*map)[0]->count(), 30u);

  // Tapping the group zooms to its members, which stand on their own there.
  driver.tap(*groupViews(*map)[0]);
  driver.settle();
  EXPECT_GE(map->zoomLevel(), 13);
  EXPECT_TRUE(groupViews(*map).empty());
  std::size_t clusterShown = 0;
  for (auto* view : markerViews(*map)) {
    const Point p = view->frame().origin;
    if (view->annotation()->title != "lone" && p.x >= 0 && p.y >= 0 && view->frame().maxX() <= 320 &&
        view->frame().maxY() <= 460)
      ++clusterShown;
  }
  EXPECT_EQ(clusterShown, 30u) << "every member whole on the map";
}

TEST_F(MapViewGroupingTest, AGroupOnOnePlaceListsItsMembersToChooseOne) {
  map->setGroupingMaxZoom(12);
  std::vector<std::shared_ptr<Annotation>> same = {spot(30.25, 120.15, "甲"), spot(30.25, 120.15, "乙"),
                                                   spot(30.25, 120.15, "丙")};
  map->addAnnotations(same);
  showAt({30.25, 120.15}, 12);
  driver.settle();
  ASSERT_EQ(groupViews(*map).size(), 1u);
  const auto region = map->region();
  driver.tap(*groupViews(*map)[0]);
  ASSERT_NE(driver.actionSheet(), nullptr) << "zooming would never part them";
  EXPECT_EQ(map->region().span.longitudeDelta, region.span.longitudeDelta);
  EXPECT_EQ(driver.actionSheet()->buttonTitleAt(0), "甲");
  EXPECT_EQ(driver.actionSheet()->buttonTitleAt(2), "丙");
  driver.pickActionSheetButton("乙");
  EXPECT_EQ(map->selectedAnnotation(), same[1]);
  ASSERT_NE(map->viewForAnnotation(*same[1]), nullptr) << "the chosen one is shown on its own";
  EXPECT_TRUE(map->viewForAnnotation(*same[1])->selected());
}

TEST_F(MapViewGroupingTest, PlacesThatAreNoPlaceAreNeverDrawnNorGrouped) {
  map->setGroupingMaxZoom(12);
  const double nan = std::numeric_limits<double>::quiet_NaN();
  map->addAnnotations({spot(30.25, 120.15, "good"), spot(30.25, 120.1501, "near"), spot(nan, 120.15, "nan"),
                       spot(30.25, nan, "nan2"), spot(95, 120.15, "lat95"), spot(30.25, 200, "lon200"),
                       spot(std::numeric_limits<double>::infinity(), 0, "inf")});
  EXPECT_EQ(map->annotations().size(), 7u) << "the map keeps them, it only never draws them";
  for (const unsigned zoom : {14u, 12u, 3u}) {
    SCOPED_TRACE(zoom);
    showAt({30.25, 120.15}, zoom);
    driver.settle();
    std::size_t members = 0;
    for (auto* group : groupViews(*map))
      members += group->count();
    for (auto* view : markerViews(*map)) {
      ++members;
      const std::string title = view->annotation()->title;
      EXPECT_TRUE(title == "good" || title == "near") << title;
    }
    EXPECT_EQ(members, 2u);
  }
}

TEST_F(MapViewGroupingTest, CitiesOfOneMarkerAndOfNoneDrawNothingWrong) {
  map->setGroupingMaxZoom(12);
  for (const unsigned zoom : {15u, 10u, 2u}) {
    SCOPED_TRACE(zoom);
    showAt({30.25, 120.15}, zoom);
    driver.settle();
    EXPECT_TRUE(map->subviews().empty());
  }
  auto only = spot(30.25, 120.15, "only");
  map->addAnnotation(only);
  for (const unsigned zoom : {15u, 10u, 2u}) {
    SCOPED_TRACE(zoom);
    showAt({30.25, 120.15}, zoom);
    driver.settle();
    EXPECT_TRUE(groupViews(*map).empty()) << "a marker alone is no group";
    ASSERT_EQ(markerViews(*map).size(), 1u);
    EXPECT_EQ(markerViews(*map)[0]->annotation(), only);
  }
  map->removeAnnotations(map->annotations());
  driver.settle();
  EXPECT_TRUE(map->subviews().empty());
}

}  // namespace
