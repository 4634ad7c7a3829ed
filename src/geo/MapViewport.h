#pragma once

#include "geo/Coordinate.h"
#include "geo/MapGeometry.h"

namespace wandora {

// What a map view of a given size in points shows: a centre in map points
// and a uniform scale (map points per view point). Both UI backends convert
// between view points and coordinates through this class, so markers,
// callouts and polylines land on the same spots in tests and on screen.
//
// A region is fitted into the view the way phone map views do it: its centre
// stays at the view's centre and the scale grows until the whole span fits.
class MapViewport {
 public:
  // Smallest scale (closest view) a map allows: about zoom level 21.
  static constexpr double kMinMapPointsPerPoint = 0.125;

  MapViewport() = default;
  MapViewport(const MapRegion& region, const MapScreenSize& viewSize);
  // Shows exactly `rect` (fitted, centred) in a view of `viewSize`.
  static MapViewport forMapRect(const MapRect& rect, const MapScreenSize& viewSize);

  const MapScreenSize& viewSize() const { return viewSize_; }
  MapPoint centerMapPoint() const { return center_; }
  double mapPointsPerPoint() const { return scale_; }

  // The region actually shown after fitting.
  MapRegion region() const;
  MapRect visibleMapRect() const;

  MapScreenPoint pointForMapPoint(const MapPoint& point) const;
  MapPoint mapPointForPoint(const MapScreenPoint& point) const;
  MapScreenPoint pointForCoordinate(const Coordinate& coordinate) const;
  Coordinate coordinateForPoint(const MapScreenPoint& point) const;

  // Moves the centre by a distance in view points (positive dx to the east,
  // positive dy to the south).
  void scrollBy(double dx, double dy);

 private:
  MapPoint center_;
  double scale_ = 1.0;
  MapScreenSize viewSize_;
};

}  // namespace wandora
