/*
 * Implements the spherical Mercator projection at two scales. Pixel space at zoom 20 is rounded to
 * whole pixels and uses single-precision steps; map points are unrounded. Unit world coordinates
 * and tile lookup are built on map points. Forward and inverse functions pair up within each
 * space. mapPointForCoordinate and mapPointsPerMeterAtLatitude clamp latitudes to kMaxLatitude,
 * which keeps the logarithm and the cosine finite.
 */
#include "geo/WebMercator.h"

#include <algorithm>
#include <cmath>

namespace wandora {

namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr double kDegToRad = kPi / 180.0;
constexpr double kEarthEquatorialCircumference = 40075016.685578488;  // metres, WGS 84 sphere
}  // namespace

double WebMercator::longitudeToPixelSpaceX(double longitude) {
  // Longitude 0 gives 268435456, the centre, and longitude 180 gives 2^28 + R·pi = 536870912.
  return std::round(kPixelOffset + kPixelRadius * longitude * kPi / 180.0);
}

double WebMercator::latitudeToPixelSpaceY(double latitude) {
  const float s = std::sin(static_cast<float>(latitude * kPi / 180.0));
  // At latitude 0, s is 0, the quotient is 1 and the logarithm is 0, so y is the centre,
  // 268435456.
  const float quotient = (1.0f + s) / (1.0f - s);
  const float logarithm = std::log(quotient);
  return std::round(kPixelOffset - kPixelRadius * static_cast<double>(logarithm) / 2.0);
}

double WebMercator::pixelSpaceXToLongitude(double x) {
  // The input is rounded first, matching the whole pixels that the forward functions produce.
  return ((std::round(x) - kPixelOffset) / kPixelRadius) * 180.0 / kPi;
}

double WebMercator::pixelSpaceYToLatitude(double y) {
  return (kPi / 2.0 - 2.0 * std::atan(std::exp((std::round(y) - kPixelOffset) / kPixelRadius))) * 180.0 / kPi;
}

MapPoint WebMercator::mapPointForCoordinate(const Coordinate& coordinate) {
  const double latitude = std::clamp(coordinate.latitude, -kMaxLatitude, kMaxLatitude);
  const double x = (coordinate.longitude + 180.0) / 360.0 * kMapWorldSize;
  const double s = std::sin(latitude * kDegToRad);
  // Latitude 0 and longitude 0 give (134217728, 134217728), the centre of the map.
  const double y = (0.5 - std::log((1.0 + s) / (1.0 - s)) / (4.0 * kPi)) * kMapWorldSize;
  return {x, y};
}

Coordinate WebMercator::coordinateForMapPoint(const MapPoint& point) {
  const double longitude = point.x / kMapWorldSize * 360.0 - 180.0;
  const double n = kPi - 2.0 * kPi * point.y / kMapWorldSize;
  const double latitude = std::atan(std::sinh(n)) / kDegToRad;
  return {latitude, longitude};
}

double WebMercator::mapPointsPerMeterAtLatitude(double latitude) {
  const double clamped = std::clamp(latitude, -kMaxLatitude, kMaxLatitude);
  // At the equator this is 268435456 / 40075016.69, about 6.70 map points per metre; it grows with
  // the secant of the latitude.
  return kMapWorldSize / (kEarthEquatorialCircumference * std::cos(clamped * kDegToRad));
}

WebMercator::WorldPoint WebMercator::toWorld(double latitude, double longitude) {
  const MapPoint point = mapPointForCoordinate({latitude, longitude});
  return {point.x / kMapWorldSize, point.y / kMapWorldSize};
}

void WebMercator::toCoordinate(const WorldPoint& point, double& latitude, double& longitude) {
  double x = point.x - std::floor(point.x);
  // x 1.5 wraps to 0.5 (longitude 0); x exactly 1.0 would wrap to 0, so it is set back to 1.0.
  if (point.x == 1.0) x = 1.0;  // keep longitude 180 instead of wrapping it to -180
  const double y = std::clamp(point.y, 0.0, 1.0);
  const Coordinate coordinate = coordinateForMapPoint({x * kMapWorldSize, y * kMapWorldSize});
  latitude = coordinate.latitude;
  longitude = coordinate.longitude;
}

void WebMercator::tileOf(const WorldPoint& point, int zoom, int& column, int& row) {
  const double n = static_cast<double>(1LL << zoom);
  // At zoom 2 there are 4 columns: x 0.99 gives column 3, and x 1.0 gives 4, which is clamped to
  // 3.
  column = std::clamp(static_cast<int>(std::floor(point.x * n)), 0, static_cast<int>(n) - 1);
  row = std::clamp(static_cast<int>(std::floor(point.y * n)), 0, static_cast<int>(n) - 1);
}

}  // namespace wandora
