#pragma once

#include "geo/Coordinate.h"
#include "geo/MapGeometry.h"

namespace wandora {

// The one Web Mercator implementation of the system. Two spaces:
//  * pixel space at zoom 20 (2^29 pixels wide), rounded to whole pixels and
//    computed with the single-precision steps the zoom model is defined with
//    (zoom levels, spans);
//  * map points (kMapWorldSize wide), unrounded double precision, for drawing
//    and for converting between view points and coordinates; also offered in
//    unit world coordinates (toWorld / toCoordinate) with tile helpers.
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

  // The same projection in unit world coordinates (0 to 1 on both axes), as
  // the map view model and the tile drawing use it: map points divided by
  // kMapWorldSize.
  struct WorldPoint {
    double x = 0.0;
    double y = 0.0;
  };
  // Latitudes beyond the projection's limit are clamped to it.
  static WorldPoint toWorld(double latitude, double longitude);
  // Latitude and longitude of a world point (x wraps, y is clamped).
  static void toCoordinate(const WorldPoint& point, double& latitude, double& longitude);
  // Pixel size of the world at a zoom level with 256-pixel tiles.
  static double worldSize(int zoom) { return 256.0 * static_cast<double>(1LL << zoom); }
  // Tile column and row holding a world point at a zoom level.
  static void tileOf(const WorldPoint& point, int zoom, int& column, int& row);
};

}  // namespace wandora
