/*
 * Converts positions between world coordinates and the shifted national grid, and back. toMars
 * takes the position's offset from a fixed centre (105 E, 35 N), runs it through two
 * polynomial-plus-sine functions to get raw offsets, and turns those into degrees using the
 * ellipsoid's curvature at that latitude. toEarth has no closed form, so it calls toMars
 * repeatedly. Both return the input unchanged when insideChina rejects it.
 */
#include "NationalGridShift.h"

#include <cmath>

namespace guide_server {

namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr double kSemiMajorAxis = 6378245.0;  // Krasovsky 1940
constexpr double kEccentricitySquared = 0.00669342162296594323;

// Raw latitude offset for the centre-relative position (x = degrees east of 105, y = degrees north
// of 35): a low-order polynomial plus sine terms. It is in metre-like units that toMars turns into
// degrees.
double latitudeOffset(double x, double y) {
  double value = -100.0 + 2.0 * x + 3.0 * y + 0.2 * y * y + 0.1 * x * y + 0.2 * std::sqrt(std::fabs(x));
  value += (20.0 * std::sin(6.0 * x * kPi) + 20.0 * std::sin(2.0 * x * kPi)) * 2.0 / 3.0;
  value += (20.0 * std::sin(y * kPi) + 40.0 * std::sin(y / 3.0 * kPi)) * 2.0 / 3.0;
  value += (160.0 * std::sin(y / 12.0 * kPi) + 320.0 * std::sin(y * kPi / 30.0)) * 2.0 / 3.0;
  return value;
}

// Longitude counterpart of latitudeOffset, built the same way from the same x and y. Its sine
// terms depend only on x.
double longitudeOffset(double x, double y) {
  double value = 300.0 + x + 2.0 * y + 0.1 * x * x + 0.1 * x * y + 0.1 * std::sqrt(std::fabs(x));
  value += (20.0 * std::sin(6.0 * x * kPi) + 20.0 * std::sin(2.0 * x * kPi)) * 2.0 / 3.0;
  value += (20.0 * std::sin(x * kPi) + 40.0 * std::sin(x / 3.0 * kPi)) * 2.0 / 3.0;
  value += (150.0 * std::sin(x / 12.0 * kPi) + 300.0 * std::sin(x / 30.0 * kPi)) * 2.0 / 3.0;
  return value;
}
}  // namespace

// A rectangular box with inclusive bounds, not a border test. For example, latitude 60 or
// longitude 70 fails, and the position passes through unshifted.
bool NationalGridShift::insideChina(double latitude, double longitude) {
  return longitude >= 72.004 && longitude <= 137.8347 && latitude >= 0.8293 && latitude <= 55.8271;
}

LatLng NationalGridShift::toMars(double latitude, double longitude) {
  // The box's latitude range (0.83 to 55.83) also keeps cos(radLat) well above zero in the
  // longitude step below.
  if (!insideChina(latitude, longitude)) return {latitude, longitude};
  const double x = longitude - 105.0;
  const double y = latitude - 35.0;
  double dLat = latitudeOffset(x, y);
  double dLon = longitudeOffset(x, y);
  const double radLat = latitude / 180.0 * kPi;
  // magic becomes 1 - e²·sin²φ. At latitude 30, sin²φ = 0.25, so magic is about 0.998327.
  double magic = std::sin(radLat);
  magic = 1.0 - kEccentricitySquared * magic * magic;
  const double sqrtMagic = std::sqrt(magic);
  // Divides by the meridional radius of curvature a(1-e²)/magic^1.5, times π/180, to turn the
  // offset into degrees of latitude.
  dLat = (dLat * 180.0) / ((kSemiMajorAxis * (1.0 - kEccentricitySquared)) / (magic * sqrtMagic) * kPi);
  // Divides by the parallel's radius a/√magic·cosφ, times π/180, so the same raw offset gives more
  // degrees of longitude farther north.
  dLon = (dLon * 180.0) / (kSemiMajorAxis / sqrtMagic * std::cos(radLat) * kPi);
  return {latitude + dLat, longitude + dLon};
}

LatLng NationalGridShift::toEarth(double latitude, double longitude) {
  if (!insideChina(latitude, longitude)) return {latitude, longitude};
  // Find the world position whose shift lands on the given one.
  LatLng earth{latitude, longitude};
  // Each pass shifts the current guess forward and subtracts the miss. It stops once both misses
  // are under 1e-10 degrees, or after 30 passes, keeping the last guess. The miss is tested after
  // the correction has been applied.
  for (int i = 0; i < 30; ++i) {
    const LatLng shifted = toMars(earth.latitude, earth.longitude);
    const double errorLat = shifted.latitude - latitude;
    const double errorLon = shifted.longitude - longitude;
    earth.latitude -= errorLat;
    earth.longitude -= errorLon;
    if (std::fabs(errorLat) < 1e-10 && std::fabs(errorLon) < 1e-10) break;
  }
  return earth;
}

}  // namespace guide_server
