/*
 * Shifts coordinates between the world datum and the offset grid used for maps in China. Points
 * outside a latitude and longitude box around China pass through both directions unchanged.
 */
#include "GeoShift.h"

#include <cmath>

namespace guide {
namespace {

constexpr double kPi = 3.14159265358979324;
// The semi-major axis of the Krasovsky ellipsoid, with its eccentricity squared below.
constexpr double kAxis = 6378245.0;
constexpr double kEccentricity = 0.00669342162296594323;

bool outsideChina(LatLng p) {
  return p.longitude < 72.004 || p.longitude > 137.8347 || p.latitude < 0.8293 || p.latitude > 55.8271;
}

// The offset is measured from longitude 105 and latitude 35. The result is a distance, which the
// caller converts to degrees.
double shiftLatitude(double x, double y) {
  double r = -100.0 + 2.0 * x + 3.0 * y + 0.2 * y * y + 0.1 * x * y + 0.2 * std::sqrt(std::fabs(x));
  r += (20.0 * std::sin(6.0 * x * kPi) + 20.0 * std::sin(2.0 * x * kPi)) * 2.0 / 3.0;
  r += (20.0 * std::sin(y * kPi) + 40.0 * std::sin(y / 3.0 * kPi)) * 2.0 / 3.0;
  r += (160.0 * std::sin(y / 12.0 * kPi) + 320.0 * std::sin(y * kPi / 30.0)) * 2.0 / 3.0;
  return r;
}

double shiftLongitude(double x, double y) {
  double r = 300.0 + x + 2.0 * y + 0.1 * x * x + 0.1 * x * y + 0.1 * std::sqrt(std::fabs(x));
  r += (20.0 * std::sin(6.0 * x * kPi) + 20.0 * std::sin(2.0 * x * kPi)) * 2.0 / 3.0;
  r += (20.0 * std::sin(x * kPi) + 40.0 * std::sin(x / 3.0 * kPi)) * 2.0 / 3.0;
  r += (150.0 * std::sin(x / 12.0 * kPi) + 300.0 * std::sin(x / 30.0 * kPi)) * 2.0 / 3.0;
  return r;
}

}  // namespace

LatLng earthToMars(LatLng world) {
  if (outsideChina(world)) return world;
  double dLat = shiftLatitude(world.longitude - 105.0, world.latitude - 35.0);
  double dLon = shiftLongitude(world.longitude - 105.0, world.latitude - 35.0);
  double radLat = world.latitude / 180.0 * kPi;
  double magic = std::sin(radLat);
  magic = 1 - kEccentricity * magic * magic;
  double sqrtMagic = std::sqrt(magic);
  // The latitude offset is divided by the meridian radius of curvature a(1−e²)/(1−e²sin²φ)^1.5,
  // and the longitude offset by the parallel radius a·cosφ/√(1−e²sin²φ). Each is then turned from
  // radians into degrees.
  dLat = (dLat * 180.0) / ((kAxis * (1 - kEccentricity)) / (magic * sqrtMagic) * kPi);
  dLon = (dLon * 180.0) / (kAxis / sqrtMagic * std::cos(radLat) * kPi);
  return {world.latitude + dLat, world.longitude + dLon};
}

// The forward shift has no closed inverse. Each of the twelve rounds moves the guess back by how
// far its forward image misses the given point.
LatLng marsToEarth(LatLng map) {
  if (outsideChina(map)) return map;
  LatLng guess = map;
  for (int i = 0; i < 12; ++i) {
    LatLng shifted = earthToMars(guess);
    guess.latitude -= shifted.latitude - map.latitude;
    guess.longitude -= shifted.longitude - map.longitude;
  }
  return guess;
}

}  // namespace guide
