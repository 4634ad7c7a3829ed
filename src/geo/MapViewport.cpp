/*
 * Models a map view as a centre in Web Mercator map points plus one scale in map points per view
 * point. Both constructors turn a requested area into that pair. Every conversion between view
 * points, map points and coordinates goes through it, and scrolling moves the centre while keeping
 * the scale.
 */
#include "geo/MapViewport.h"

#include <algorithm>
#include <cmath>

#include "geo/WebMercator.h"

namespace wandora {

namespace {
// Takes the larger of the width and height ratios so the whole area fits, starting from the
// minimum scale. A zero view side is skipped rather than divided by.
double fittedScale(double mapWidth, double mapHeight, const MapScreenSize& viewSize) {
  double scale = MapViewport::kMinMapPointsPerPoint;
  if (viewSize.width > 0) scale = std::max(scale, mapWidth / viewSize.width);
  if (viewSize.height > 0) scale = std::max(scale, mapHeight / viewSize.height);
  // Never wider than the world.
  if (viewSize.width > 0) scale = std::min(scale, WebMercator::kMapWorldSize / viewSize.width);
  return scale;
}
}  // namespace

MapViewport::MapViewport(const MapRegion& region, const MapScreenSize& viewSize) : viewSize_(viewSize) {
  center_ = WebMercator::mapPointForCoordinate(region.center);
  // Longitude is linear in map x, so the width is a plain fraction of the world: a 36-degree span
  // is a tenth of kMapWorldSize.
  const double width = std::fabs(region.span.longitudeDelta) / 360.0 * WebMercator::kMapWorldSize;
  const double halfLat = std::fabs(region.span.latitudeDelta) / 2;
  // Latitude is not linear, so the height is measured by projecting the span's top and bottom
  // edges at the region's latitude. Because y grows southwards, bottom minus top is positive.
  const double top = WebMercator::mapPointForCoordinate({region.center.latitude + halfLat, 0}).y;
  const double bottom = WebMercator::mapPointForCoordinate({region.center.latitude - halfLat, 0}).y;
  scale_ = fittedScale(width, bottom - top, viewSize);
}

MapViewport MapViewport::forMapRect(const MapRect& rect, const MapScreenSize& viewSize) {
  MapViewport viewport;
  viewport.viewSize_ = viewSize;
  viewport.center_ = rect.center();
  viewport.scale_ = fittedScale(std::fabs(rect.size.width), std::fabs(rect.size.height), viewSize);
  return viewport;
}

MapRect MapViewport::visibleMapRect() const {
  const double width = viewSize_.width * scale_;
  const double height = viewSize_.height * scale_;
  return {{center_.x - width / 2, center_.y - height / 2}, {width, height}};
}

MapRegion MapViewport::region() const {
  const MapRect rect = visibleMapRect();
  const Coordinate topLeft = WebMercator::coordinateForMapPoint(rect.origin);
  const Coordinate bottomRight = WebMercator::coordinateForMapPoint({rect.maxX(), rect.maxY()});
  MapRegion region;
  region.center = WebMercator::coordinateForMapPoint(center_);
  region.span.latitudeDelta = topLeft.latitude - bottomRight.latitude;
  region.span.longitudeDelta = bottomRight.longitude - topLeft.longitude;
  return region;
}

MapScreenPoint MapViewport::pointForMapPoint(const MapPoint& point) const {
  // Offsets from the centre are divided by the scale and shifted to the view's middle;
  // mapPointForPoint is the exact inverse.
  return {(point.x - center_.x) / scale_ + viewSize_.width / 2,
          (point.y - center_.y) / scale_ + viewSize_.height / 2};
}

MapPoint MapViewport::mapPointForPoint(const MapScreenPoint& point) const {
  return {center_.x + (point.x - viewSize_.width / 2) * scale_,
          center_.y + (point.y - viewSize_.height / 2) * scale_};
}

MapScreenPoint MapViewport::pointForCoordinate(const Coordinate& coordinate) const {
  return pointForMapPoint(WebMercator::mapPointForCoordinate(coordinate));
}

Coordinate MapViewport::coordinateForPoint(const MapScreenPoint& point) const {
  return WebMercator::coordinateForMapPoint(mapPointForPoint(point));
}

void MapViewport::scrollBy(double dx, double dy) {
  center_.x += dx * scale_;
  center_.y += dy * scale_;
}

}  // namespace wandora
