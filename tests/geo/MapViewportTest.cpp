/*
 * Checks MapViewport's mapping between coordinates, Web Mercator map points and screen points for
 * a 320 by 411 view. The tests cover: the region centre lands in the middle of the view, and
 * screen points round-trip; the shown region agrees with MapZoom's spans; a map rectangle is
 * fitted along its longer side; scrolling shifts a fixed coordinate on screen.
 */
#include <gtest/gtest.h>

#include "geo/MapViewport.h"
#include "geo/MapZoom.h"
#include "geo/WebMercator.h"

namespace wandora {
namespace {

// The view is 320 by 411 points, so its middle is (160, 205.5), the values checked for the centre
// below.
constexpr MapScreenSize kView{320, 411};
const Coordinate kHangzhou{30.252594133, 120.135965156};

TEST(MapViewportTest, RegionCentreIsTheViewCentreAndPointsRoundTrip) {
  const MapViewport viewport(MapZoom::setCenterCoordinate(kHangzhou, 14, kView), kView);
  const MapScreenPoint centre = viewport.pointForCoordinate(kHangzhou);
  EXPECT_NEAR(centre.x, 160, 1e-6);
  EXPECT_NEAR(centre.y, 205.5, 1e-6);
  // The corners and an off-centre point all survive screen to coordinate and back to within 1e-6.
  for (const MapScreenPoint p : {MapScreenPoint{0, 0}, MapScreenPoint{320, 411}, MapScreenPoint{17.5, 300}}) {
    const MapScreenPoint back = viewport.pointForCoordinate(viewport.coordinateForPoint(p));
    EXPECT_NEAR(back.x, p.x, 1e-6);
    EXPECT_NEAR(back.y, p.y, 1e-6);
  }
  // North is up, east is right.
  const MapScreenPoint northEast =
      viewport.pointForCoordinate({kHangzhou.latitude + 0.001, kHangzhou.longitude + 0.001});
  EXPECT_LT(northEast.y, centre.y);
  EXPECT_GT(northEast.x, centre.x);
}

TEST(MapViewportTest, ShownRegionMatchesTheZoomModel) {
  // At zoom z one point is 2^(20-z) zoom-20 pixels, i.e. 2^(19-z) map points.
  const MapRegion region = MapZoom::setCenterCoordinate(kHangzhou, 14, kView);
  const MapViewport viewport(region, kView);
  // At zoom 14, 2^(19-14) gives 32 map points per screen point.
  EXPECT_NEAR(viewport.mapPointsPerPoint(), 32.0, 0.01);
  const MapRegion shown = viewport.region();
  EXPECT_NEAR(shown.span.longitudeDelta, region.span.longitudeDelta, 1e-6);
  EXPECT_NEAR(shown.span.latitudeDelta, region.span.latitudeDelta, 1e-6);
  // getZoomLevel reads one level above the zoom the region was built at, so 14 comes back as 15.
  EXPECT_EQ(MapZoom::getZoomLevel(shown.span, kView.width), 15);
}

TEST(MapViewportTest, MapRectIsShownExactlyAlongItsLongerSide) {
  const MapPoint a = WebMercator::mapPointForCoordinate({30.20, 120.10});
  const MapPoint b = WebMercator::mapPointForCoordinate({30.30, 120.12});
  // Per-axis minima and absolute differences make the origin the top-left corner, whichever order
  // a and b are in.
  const MapRect rect{{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::fabs(a.x - b.x), std::fabs(a.y - b.y)}};
  const MapViewport viewport = MapViewport::forMapRect(rect, kView);
  // The tall rectangle fills the height; both corners are on screen.
  const MapScreenPoint top = viewport.pointForMapPoint(rect.origin);
  const MapScreenPoint bottom = viewport.pointForMapPoint({rect.maxX(), rect.maxY()});
  EXPECT_NEAR(top.y, 0, 1e-6);
  EXPECT_NEAR(bottom.y, 411, 1e-6);
  EXPECT_GT(top.x, 0);
  EXPECT_LT(bottom.x, 320);
  // A single point is shown at the closest scale, not divided by zero.
  const MapViewport single = MapViewport::forMapRect({a, {0, 0}}, kView);
  EXPECT_EQ(single.mapPointsPerPoint(), MapViewport::kMinMapPointsPerPoint);
  EXPECT_NEAR(single.pointForMapPoint(a).x, 160, 1e-6);
}

TEST(MapViewportTest, ScrollMovesTheCentreByPoints) {
  MapViewport viewport(MapZoom::setCenterCoordinate(kHangzhou, 14, kView), kView);
  const MapScreenPoint before = viewport.pointForCoordinate(kHangzhou);
  // Moving the view by (10, -20) shifts a fixed coordinate the opposite way on screen: 10 points
  // left and 20 points down.
  viewport.scrollBy(10, -20);
  const MapScreenPoint after = viewport.pointForCoordinate(kHangzhou);
  EXPECT_NEAR(after.x, before.x - 10, 1e-6);
  EXPECT_NEAR(after.y, before.y + 20, 1e-6);
}

}  // namespace
}  // namespace wandora
