#pragma once

#include "geo/Coordinate.h"
#include "geo/MapGeometry.h"

namespace wandora {

// The one Web Mercator implementation of the system. Two spaces:
//  * pixel space at zoom 20 (2^29 pixels wide), rounded to whole pixels and
//    computed with the single-precision steps the zoom model is defined with
//    (zoom levels, spans);
//  * map points (kMapWorldSize wide), unrounded double precision, for drawing
//    and for converting between view points and coordinates.
class WebMercator {
 public:
  // Half the world width in pixels at zoom 20 (2^28) and the pixel radius P0/pi.
  static constexpr double kPixelOffset = 268435456.0;
  static constexpr double kPixelRadius = 85445659.44705395;

  static constexpr double kMapWorldSize = 268435456.0;
  // Latitude limit of the square Mercator world.
  static constexpr double kMaxLatitude = 85.05112877980659;

  // x = round(P0 + R * lon * pi / 180).
  static double longitudeToPixelSpaceX(double longitude);
  // y = round(P0 - R * ln((1 + s) / (1 - s)) / 2), s = sin(lat); sine,
  // quotient and logarithm in single precision, the logarithm widened to
  // double before the multiplication.
  static double latitudeToPixelSpaceY(double latitude);
  static double pixelSpaceXToLongitude(double x);
  static double pixelSpaceYToLatitude(double y);

  // Map points; latitudes beyond kMaxLatitude are clamped to it.
  static MapPoint mapPointForCoordinate(const Coordinate& coordinate);
  static Coordinate coordinateForMapPoint(const MapPoint& point);
  // Map points per metre at a latitude (for line widths and radii).
  static double mapPointsPerMeterAtLatitude(double latitude);
};

}  // namespace wandora
