#pragma once

#include <cmath>
#include <cstdint>

namespace wandora {

// A position in degrees, latitude first. Whether it is a world ("earth") or a
// shifted map-system ("mars") position depends on where it came from.
struct Coordinate {
  double latitude = 0.0;
  double longitude = 0.0;

  friend bool operator==(const Coordinate&, const Coordinate&) = default;
};

// A pair is unusable when both values are exactly 0, or when the integer part
// of the longitude exceeds 180 in magnitude, or that of the latitude exceeds
// 90 (so latitude 90.9 still counts as usable). NaN is never usable.
inline bool isUsableCoordinate(double latitude, double longitude) {
  if (std::isnan(latitude) || std::isnan(longitude)) return false;
  if (latitude == 0.0 && longitude == 0.0) return false;
  if (std::fabs(std::trunc(longitude)) > 180.0) return false;
  if (std::fabs(std::trunc(latitude)) > 90.0) return false;
  return true;
}

inline bool isUsableCoordinate(const Coordinate& c) {
  return isUsableCoordinate(c.latitude, c.longitude);
}

}  // namespace wandora
