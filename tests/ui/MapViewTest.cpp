/*
 * Checks the Web Mercator helpers and the MapView built on them: point and coordinate conversion,
 * zooming to a rectangle within insets, annotation views placed on and reused for their
 * coordinates, callouts and selection, the user's dot with its accuracy halo and street-map shift,
 * and removing many annotations at once. MapScreen is the delegate: it dequeues a pin view or
 * makes one, counting each it makes, and logs callout, deselect and user-location callbacks as
 * strings the tests compare whole. Each test starts with a 320 x 460 map in the window, set to a
 * 0.02-degree region around (39.9, 116.4).
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "geo/WebMercator.h"
#include "ui/Button.h"
#include "ui/MapView.h"
#include "ui/testing/Driver.h"

using namespace ui;
using wandora::WebMercator;

// World coordinates run from 0 to 1, with (0, 0) in the middle; a higher latitude gives a smaller
// y, so north is toward 0.
TEST(WebMercatorTest, KnownPointsAndRoundTrip) {
  auto origin = WebMercator::toWorld(0, 0);
  EXPECT_DOUBLE_EQ(origin.x, 0.5);
  EXPECT_NEAR(origin.y, 0.5, 1e-12);
  EXPECT_NEAR(WebMercator::toWorld(60, 0).y, 0.2903996408605087, 1e-12);
  EXPECT_NEAR(WebMercator::toWorld(89.9, 0).y, 0.0, 1e-9) << "clamped at the projection's limit";
  // tileOf writes its result through the two out-parameters, which start at 0.
  int column = 0, row = 0;
  WebMercator::tileOf(WebMercator::toWorld(39.9042, 116.4074), 10, column, row);
  EXPECT_EQ(column, 843);
  EXPECT_EQ(row, 388);
  double lat = 0, lon = 0;
  // A round trip through world coordinates must come back within 1e-9 degrees.
  WebMercator::toCoordinate(WebMercator::toWorld(31.2304, 121.4737), lat, lon);
  EXPECT_NEAR(lat, 31.2304, 1e-9);
  EXPECT_NEAR(lon, 121.4737, 1e-9);
}

namespace {

// The id lets the delegate's log lines tell which annotation a callback was about.
struct Place : Annotation {
  int hotspotId = 0;
};

struct MapScreen : MapViewDelegate {
  int made = 0;
  std::vector<std::string> events;
  std::shared_ptr<AnnotationView> viewForAnnotation(MapView& map,
                                                    const std::shared_ptr<Annotation>& a) override {
    // A view is made, and counted in made, only when the map has none to give back; tests read
    // made to prove reuse.
    auto view = map.dequeueReusableAnnotationView("spot");
    if (!view) {
      view = make<AnnotationView>(a, "spot");
      ++made;
    }
    // Image, callout and accessory are set on every call, reused or new, so each view gets its own
    // fresh accessory button.
    view->setImage(Image::named("map_pin.png"));
    view->canShowCallout = true;
    view->rightCalloutAccessoryView = make<Button>(Rect(0, 0, 29, 31), ButtonType::DetailDisclosure);
    return view;
  }
  void calloutAccessoryControlTapped(MapView&, AnnotationView& view, Control&) override {
    // The cast needs the annotation to be a Place, which every annotation this file adds is.
    events.push_back("callout:" +
                     std::to_string(std::dynamic_pointer_cast<Place>(view.annotation())->hotspotId));
  }
  void didDeselectAnnotationView(MapView&, AnnotationView& view) override {
    events.push_back("deselect:" +
                     std::to_string(std::dynamic_pointer_cast<Place>(view.annotation())->hotspotId));
  }
  void didUpdateUserLocation(MapView&, const platform::Location& l) override {
    // The latitude is cut to an int, so a fix at 39.9 logs as "user:39".
    events.push_back("user:" + std::to_string(static_cast<int>(l.latitude)));
  }
};

}  // namespace

class MapViewTest : public ::testing::Test {
 protected:
  platform::testing::TestContext context;
  ui::testing::Driver driver{context};
  MapScreen screen;
  std::shared_ptr<MapView> map = make<MapView>(Rect(0, 20, 320, 460));
  void SetUp() override {
    map->setDelegate(&screen);
    driver.window().addSubview(map);
    map->setRegion(CoordinateRegion{{39.9, 116.4}, {0.02, 0.02}});
  }
};

TEST_F(MapViewTest, ConversionsAreInverseAndCentreIsTheMiddle) {
  const Point centre = map->convertCoordinateToPoint({39.9, 116.4});
  // Points are in the map's own bounds, not the window's: the centre is half of 320 x 460 although
  // the map sits 20 points down.
  EXPECT_NEAR(centre.x, 160, 1e-6);
  EXPECT_NEAR(centre.y, 230, 1e-6);
  const Coordinate back = map->convertPointToCoordinate(Point{10, 400});
  const Point again = map->convertCoordinateToPoint(back);
  EXPECT_NEAR(again.x, 10, 1e-6);
  EXPECT_NEAR(again.y, 400, 1e-6);
  // North is up, east is right.
  EXPECT_LT(map->convertCoordinateToPoint({39.905, 116.4}).y, 230);
  EXPECT_GT(map->convertCoordinateToPoint({39.9, 116.405}).x, 160);
  // The region was widened to the view's shape: the requested span is inside it.
  EXPECT_GE(map->region().span.latitudeDelta, 0.02 - 1e-9);
  // The longitude span is kept exactly while the latitude span may only grow, so the region fills
  // the taller view.
  EXPECT_NEAR(map->region().span.longitudeDelta, 0.02, 1e-9);
}

TEST_F(MapViewTest, ZoomToARectangleKeepsItInsideTheInsets) {
  // The view is 320 x 460 points. Each case: the rectangle's corners, the
  // insets; the rectangle must lie inside the view less the insets, touching
  // them on one axis (as large as the room allows).
  struct Case {
    const char* what;
    Coordinate northWest, southEast;
    EdgeInsets padding;
  };
  const Case cases[] = {
      {"tall rectangle, even insets", {39.95, 116.40}, {39.90, 116.41}, {22, 22, 22, 22}},
      {"wide rectangle, even insets", {39.91, 116.30}, {39.90, 116.50}, {22, 22, 22, 22}},
      {"uneven insets", {39.95, 116.40}, {39.90, 116.42}, {64, 10, 30, 50}},
      {"no insets", {39.95, 116.40}, {39.90, 116.42}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case zooms from whatever region the previous one left, so the result must not depend on
    // the earlier region.
    map->zoomToRect(c.northWest, c.southEast, c.padding);
    const Point a = map->convertCoordinateToPoint(c.northWest);
    const Point b = map->convertCoordinateToPoint(c.southEast);
    const double left = c.padding.left, top = c.padding.top;
    const double right = 320 - c.padding.right, bottom = 460 - c.padding.bottom;
    EXPECT_GE(a.x, left - 1e-6);
    EXPECT_GE(a.y, top - 1e-6);
    EXPECT_LE(b.x, right + 1e-6);
    EXPECT_LE(b.y, bottom + 1e-6);
    // An axis counts as filled when both corners lie within 1e-3 points of that axis's insets.
    const bool fillsWidth = std::abs(a.x - left) < 1e-3 && std::abs(b.x - right) < 1e-3;
    const bool fillsHeight = std::abs(a.y - top) < 1e-3 && std::abs(b.y - bottom) < 1e-3;
    EXPECT_TRUE(fillsWidth || fillsHeight) << a.x << "," << a.y << " " << b.x << "," << b.y;
    // Centred in the room on the other axis.
    EXPECT_NEAR((a.x + b.x) / 2, (left + right) / 2, 1e-3);
    EXPECT_NEAR((a.y + b.y) / 2, (top + bottom) / 2, 1e-3);
  }
  // Insets that leave no room are ignored: the plain zoom.
  map->zoomToRect({39.95, 116.40}, {39.90, 116.42});
  const auto plain = map->region();
  // The two 300-point insets together leave no room on their axis, so the region must equal the
  // plain zoom just taken.
  map->zoomToRect({39.95, 116.40}, {39.90, 116.42}, EdgeInsets{300, 0, 300, 0});
  EXPECT_EQ(map->region().center, plain.center);
  EXPECT_DOUBLE_EQ(map->region().span.latitudeDelta, plain.span.latitudeDelta);
  EXPECT_DOUBLE_EQ(map->region().span.longitudeDelta, plain.span.longitudeDelta);
}

TEST_F(MapViewTest, AnnotationViewsSitOnTheirCoordinatesAndAreReused) {
  auto a = std::make_shared<Place>();
  a->coordinate = {39.905, 116.41};
  a->title = "Gate";
  a->hotspotId = 7;
  map->addAnnotation(a);
  auto* view = map->viewForAnnotation(*a);
  ASSERT_NE(view, nullptr);
  const Point p = map->convertCoordinateToPoint(a->coordinate);
  // This view has no centre offset, so its middle sits exactly on the coordinate's point.
  EXPECT_NEAR(view->frame().midX(), p.x, 1e-9);
  EXPECT_NEAR(view->frame().midY(), p.y, 1e-9);
  map->setCenterCoordinate({39.905, 116.41});
  EXPECT_NEAR(view->frame().midX(), 160, 1e-6) << "views follow region changes";

  map->removeAnnotation(a);
  auto b = std::make_shared<Place>();
  b->coordinate = {39.9, 116.4};
  map->addAnnotation(b);
  // After the remove, the new annotation dequeues the freed view, so made stays 1.
  EXPECT_EQ(screen.made, 1) << "the removed view was reused";
}

TEST_F(MapViewTest, TapShowsCalloutWhoseAccessoryReachesTheDelegate) {
  auto a = std::make_shared<Place>();
  a->coordinate = {39.9, 116.4};
  a->title = "Gate";
  a->subtitle = "500m";
  a->hotspotId = 7;
  map->addAnnotation(a);
  // Tapping the pin selects it and opens the callout, whose title label and subtitle text must
  // both be on screen.
  driver.tap(*map->viewForAnnotation(*a));
  EXPECT_EQ(map->selectedAnnotation(), a);
  ASSERT_NE(map->callout(), nullptr);
  EXPECT_EQ(map->callout()->titleLabel().text(), "Gate");
  EXPECT_NE(driver.findByText("500m"), nullptr);
  driver.tap(*map->viewForAnnotation(*a)->rightCalloutAccessoryView);
  EXPECT_EQ(screen.events, (std::vector<std::string>{"callout:7"}));
  // A point near the bottom left, well away from the pin at the map's centre.
  driver.tapAt(Point{20, 450});  // the bare map closes the callout
  EXPECT_EQ(map->selectedAnnotation(), nullptr);
  EXPECT_FALSE(map->viewForAnnotation(*a)->selected());
  EXPECT_EQ(screen.events.back(), "deselect:7");
}

TEST_F(MapViewTest, FollowsTheLocationSourceWhenShowingTheUser) {
  // A fix that arrives before showsUserLocation is on is dropped: no location is kept and the
  // delegate hears nothing.
  driver.deliverLocation(30.5, 114.3);
  EXPECT_FALSE(map->userLocation());
  map->setShowsUserLocation(true);
  driver.deliverLocation(39.9, 116.4);
  driver.deliverHeading(90);
  ASSERT_TRUE(map->userLocation());
  EXPECT_DOUBLE_EQ(map->userLocation()->latitude, 39.9);
  EXPECT_TRUE(map->isUserLocationVisible());
  EXPECT_DOUBLE_EQ(map->userHeading()->trueHeading, 90);
  // Only the fix delivered after the switch reaches the delegate, and the heading sends no event.
  EXPECT_EQ(screen.events, (std::vector<std::string>{"user:39"}));
}

// The halo radius is the fix's accuracy in metres turned into points at the map's scale; with no
// fix, or an accuracy that is zero, negative or NaN, it is 0.
TEST_F(MapViewTest, TheAccuracyHaloHasTheFixsAccuracyAtTheMapsScale) {
  map->setShowsUserLocation(true);
  EXPECT_DOUBLE_EQ(map->userAccuracyRadius(), 0) << "no position";
  // Points between the user and a place `metres` east of him: the map's
  // scale there (the same in every direction on a Mercator map).
  auto pointsEast = [&](double metres) {
    // Metres east to degrees of longitude, shrunk by the cosine of the latitude: 100 m at 39.9
    // degrees is about 100 / (111195 x 0.767), roughly 0.00117 degrees.
    const double degrees = metres / (111195.0 * std::cos(39.9 * std::numbers::pi / 180));
    return map->convertCoordinateToPoint({39.9, 116.4 + degrees}).x -
           map->convertCoordinateToPoint({39.9, 116.4}).x;
  };
  for (double accuracy : {100.0, 400.0}) {
    driver.deliverLocation(39.9, 116.4, accuracy);
    EXPECT_NEAR(map->userAccuracyRadius(), pointsEast(accuracy), pointsEast(accuracy) * 0.01) << accuracy;
  }
  const double before = map->userAccuracyRadius();
  // Halving the span from 0.02 to 0.01 degrees doubles the points per metre, so the radius must
  // double.
  map->setRegion(CoordinateRegion{{39.9, 116.4}, {0.01, 0.01}});
  EXPECT_NEAR(map->userAccuracyRadius(), 2 * before, before * 0.02) << "zoomed in twice as far";
  for (double invalid : {-1.0, 0.0, std::nan("")}) {
    driver.deliverLocation(39.9, 116.4, invalid);
    EXPECT_DOUBLE_EQ(map->userAccuracyRadius(), 0) << invalid;
  }
}

TEST_F(MapViewTest, TheDotIsShiftedLikeTheStreetMapAndNotOnSatelliteImagery) {
  map->setShowsUserLocation(true);
  driver.deliverLocation(39.9, 116.4);
  EXPECT_EQ(map->userLocationCoordinate(), (Coordinate{39.9, 116.4})) << "no shift known yet";
  // The shift is given as a pair of a world position and its shifted one; the difference, +0.001
  // and +0.006, is what later fixes move by.
  map->setUserLocationShift({39.9, 116.4}, {39.901, 116.406});
  EXPECT_EQ(map->userLocationCoordinate(), (Coordinate{39.901, 116.406}));
  // A position that arrives before its own shift takes the latest one.
  driver.deliverLocation(39.91, 116.41);
  const auto moved = map->userLocationCoordinate();
  ASSERT_TRUE(moved);
  // 39.91 + 0.001 = 39.911 and 116.41 + 0.006 = 116.416.
  EXPECT_NEAR(moved->latitude, 39.911, 1e-12);
  EXPECT_NEAR(moved->longitude, 116.416, 1e-12);
  EXPECT_DOUBLE_EQ(map->userLocation()->latitude, 39.91) << "the delegate's position stays the world one";
  map->setMapType(MapType::Satellite);
  // Satellite imagery draws the dot at the unshifted position.
  EXPECT_EQ(map->userLocationCoordinate(), (Coordinate{39.91, 116.41}));
  // Visibility follows the drawn dot: a shift that takes it off the map hides it.
  map->setMapType(MapType::Standard);
  // The region is centred on the unshifted fix with a half-span of 0.001 degrees; the shifted dot
  // lies 0.006 degrees east, off the map, while the unshifted one sits in the middle.
  map->setRegion(CoordinateRegion{{39.91, 116.41}, {0.002, 0.002}});
  EXPECT_FALSE(map->isUserLocationVisible());
  map->setMapType(MapType::Satellite);
  EXPECT_TRUE(map->isUserLocationVisible());
}

TEST_F(MapViewTest, RemovingManyAnnotationsAtOnceKeepsTheRestInOrderWithTheCalloutOnTop) {
  std::vector<std::shared_ptr<Place>> places;
  for (int i = 0; i < 6; ++i) {
    auto place = std::make_shared<Place>();
    place->coordinate = {39.9 + i * 0.001, 116.4};
    place->title = "P" + std::to_string(i);
    place->hotspotId = i;
    map->addAnnotation(place);
    places.push_back(place);
  }
  auto stranger = std::make_shared<Place>();  // never on the map
  map->selectAnnotation(places[1]);
  // Selecting opens the callout as the map's last, topmost subview.
  ASSERT_EQ(map->subviews().back().get(), map->callout());
  // The list names one annotation twice and one that was never added: each kept place is removed
  // once and the stranger is ignored.
  map->removeAnnotations({places[0], places[2], stranger, places[4], places[2]});

  EXPECT_EQ(map->annotations(), (std::vector<std::shared_ptr<Annotation>>{places[1], places[3], places[5]}));
  std::vector<const View*> shown;
  for (const auto& view : map->subviews())
    shown.push_back(view.get());
  // The kept views keep their order, and the callout stays last.
  EXPECT_EQ(shown,
            (std::vector<const View*>{map->viewForAnnotation(*places[1]), map->viewForAnnotation(*places[3]),
                                      map->viewForAnnotation(*places[5]), map->callout()}));
  EXPECT_EQ(map->viewForAnnotation(*places[0]), nullptr);
  EXPECT_EQ(map->selectedAnnotation(), places[1]) << "a kept annotation stays selected";

  // New markers take the freed views and stay below the open callout.
  auto late = std::make_shared<Place>();
  late->coordinate = {39.9, 116.401};
  // The same annotation twice adds it once, and its view is a dequeued one, so made stays at the
  // six first made.
  map->addAnnotations({late, late});
  EXPECT_EQ(screen.made, 6) << "a removed view was reused";
  EXPECT_EQ(map->annotations().size(), 4u) << "an annotation is on the map once";
  EXPECT_EQ(map->subviews().back().get(), map->callout());

  // Passing the map's own list removes everything, the selection with it.
  map->removeAnnotations(map->annotations());
  EXPECT_TRUE(map->annotations().empty());
  EXPECT_TRUE(map->subviews().empty()) << "the callout closed with its annotation";
  EXPECT_EQ(map->selectedAnnotation(), nullptr);
  EXPECT_EQ(screen.events.back(), "deselect:1");
}
