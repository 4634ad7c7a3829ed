/*
 * Draws a computed route on a map view it owns. After setRoutes, delegateBack replaces every
 * annotation with a start and an end marker, replaces the route's polyline, and zooms to the
 * route's bounding box, padded so both markers fit; with no route points it only shows an alert.
 * The view is the map's delegate: it gives the two route markers their pictures from
 * routeMarkerLook and gives the line a blue stroke four points wide.
 */
#include "screens/map/WDRNavMapView.h"

#include <algorithm>

#include "geo/MapMarkers.h"
#include "screens/map/MapStyle.h"
#include "ui/Alert.h"

namespace wandora {
namespace {

namespace style = map_style;

// A route marker: its tag tells the picture.
class RouteAnnotation : public ui::Annotation {
 public:
  // Passed to routeMarkerLook to pick the marker's picture, size and offset; set to kRouteStartTag
  // or kRouteEndTag.
  std::int32_t custag = 0;
};

}  // namespace

WDRNavMapView::WDRNavMapView(ui::Rect frame) : ui::View(frame) {
  navMap_ = std::make_shared<ui::MapView>(bounds());
  navMap_->setAutoresizingMask(ui::kFlexibleWidth | ui::kFlexibleHeight);
  navMap_->setDelegate(this);
  addSubview(navMap_);
}

WDRNavMapView::~WDRNavMapView() {
  // Clearing the delegate keeps the map from calling into this view after it is destroyed.
  navMap_->setDelegate(nullptr);
}

void WDRNavMapView::delegateBack() {
  if (routes_.empty()) {
    ui::showMessage(style::kAlertTitle, style::kNoRoute, style::kAlertButton);
    return;
  }
  // Every annotation goes, not only earlier route markers, so a repeated call leaves exactly one
  // start and one end marker.
  navMap_->removeAnnotations(navMap_->annotations());
  auto start = std::make_shared<RouteAnnotation>();
  // The empty case returned above, so front() and back() exist; a one-point route puts both
  // markers at the same place.
  start->coordinate = {routes_.front().latitude, routes_.front().longitude};
  start->custag = kRouteStartTag;
  auto end = std::make_shared<RouteAnnotation>();
  end->coordinate = {routes_.back().latitude, routes_.back().longitude};
  end->custag = kRouteEndTag;
  navMap_->addAnnotations({start, end});
  drawRouteLine();
  zoomInOnRoute();
}

void WDRNavMapView::drawRouteLine() {
  // The previous line is removed first, so repeated calls never stack overlays.
  if (routeLine_) navMap_->removeOverlay(routeLine_);
  routeLine_ = std::make_shared<ui::Polyline>();
  for (const auto& point : routes_)
    routeLine_->points.push_back({point.latitude, point.longitude});
  navMap_->addOverlay(routeLine_);
}

void WDRNavMapView::zoomInOnRoute() {
  // The box is seeded with the first point and then widened by every point; zoomInOnRoute is
  // reached only from delegateBack, after its empty check.
  double north = routes_.front().latitude, south = north;
  double west = routes_.front().longitude, east = west;
  for (const auto& point : routes_) {
    north = std::max(north, point.latitude);
    south = std::min(south, point.latitude);
    west = std::min(west, point.longitude);
    east = std::max(east, point.longitude);
  }
  navMap_->zoomToRect({north, west}, {south, east}, markerRoom());
}

ui::EdgeInsets WDRNavMapView::markerRoom() {
  // The start and end markers are drawn around the route's first and last
  // points, which may lie on any edge of its rectangle: each side keeps room
  // for the larger marker's reach past its point, and a small margin.
  constexpr double kMargin = 7;
  ui::EdgeInsets room;
  for (const std::int32_t tag : {kRouteStartTag, kRouteEndTag}) {
    const auto look = routeMarkerLook(tag);
    // A tag without a look adds no room.
    if (!look) continue;
    const double halfWidth = look->size.width / 2, halfHeight = look->size.height / 2;
    // Worked example: a 30×40 marker with centerOffset (0, −20) needs 15+7=22 on the left and
    // right, 20+20+7=47 on top and 20−20+7=7 below.
    room.left = std::max(room.left, halfWidth - look->centerOffset.x + kMargin);
    room.right = std::max(room.right, halfWidth + look->centerOffset.x + kMargin);
    room.top = std::max(room.top, halfHeight - look->centerOffset.y + kMargin);
    room.bottom = std::max(room.bottom, halfHeight + look->centerOffset.y + kMargin);
  }
  return room;
}

std::shared_ptr<ui::AnnotationView> WDRNavMapView::viewForAnnotation(
    ui::MapView&, const std::shared_ptr<ui::Annotation>& annotation) {
  auto marker = std::dynamic_pointer_cast<RouteAnnotation>(annotation);
  if (!marker) return nullptr;
  auto look = routeMarkerLook(marker->custag);
  // A marker whose look has no picture gets no custom view (nullptr).
  if (!look || !look->image) return nullptr;
  auto view = std::make_shared<ui::AnnotationView>(annotation, "Route");
  view->setFrame(ui::Rect(0, 0, look->size.width, look->size.height));
  view->centerOffset = ui::Point{look->centerOffset.x, look->centerOffset.y};
  view->setImage(ui::Image::named(*look->image));
  return view;
}

std::optional<ui::PolylineStyle> WDRNavMapView::styleForOverlay(ui::MapView&, const ui::Polyline&) {
  ui::PolylineStyle style;
  style.strokeColor = ui::Color{0, 0, 1, 1};
  style.lineWidth = 4;
  return style;
}

}  // namespace wandora
