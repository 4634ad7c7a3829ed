#pragma once

namespace wandora {

// Spherical Web Mercator (the projection of web map tiles). World coordinates
// run from 0 to 1: x from longitude -180 to 180, y from latitude +85.0511
// (top) to -85.0511 (bottom).
class WebMercator {
 public:
  static constexpr double kMaxLatitude = 85.05112877980659;

  struct WorldPoint {
    double x = 0.0;
    double y = 0.0;
  };

  // Latitudes beyond the projection's limit are clamped to it.
  static WorldPoint toWorld(double latitude, double longitude);
  // Returns latitude and longitude for a world point (x wraps, y is clamped).
  static void toCoordinate(const WorldPoint& point, double& latitude, double& longitude);

  // Pixel size of the world at a zoom level with 256-pixel tiles.
  static double worldSize(int zoom) { return 256.0 * static_cast<double>(1LL << zoom); }
  // Tile column and row holding a world point at a zoom level.
  static void tileOf(const WorldPoint& point, int zoom, int& column, int& row);
};

}  // namespace wandora
