#include "geo/WebMercator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace wandora {

WebMercator::WorldPoint WebMercator::toWorld(double latitude, double longitude) {
  const double lat = std::clamp(latitude, -kMaxLatitude, kMaxLatitude) * std::numbers::pi / 180.0;
  const double x = (longitude + 180.0) / 360.0;
  const double y = 0.5 - std::log(std::tan(std::numbers::pi / 4 + lat / 2)) / (2 * std::numbers::pi);
  return WorldPoint{x, y};
}

void WebMercator::toCoordinate(const WorldPoint& point, double& latitude, double& longitude) {
  double x = point.x - std::floor(point.x);
  if (point.x == 1.0) x = 1.0;
  longitude = x * 360.0 - 180.0;
  const double y = std::clamp(point.y, 0.0, 1.0);
  latitude = (2 * std::atan(std::exp((0.5 - y) * 2 * std::numbers::pi)) - std::numbers::pi / 2) * 180.0 /
             std::numbers::pi;
}

void WebMercator::tileOf(const WorldPoint& point, int zoom, int& column, int& row) {
  const double n = static_cast<double>(1LL << zoom);
  column = std::clamp(static_cast<int>(std::floor(point.x * n)), 0, static_cast<int>(n) - 1);
  row = std::clamp(static_cast<int>(std::floor(point.y * n)), 0, static_cast<int>(n) - 1);
}

}  // namespace wandora
