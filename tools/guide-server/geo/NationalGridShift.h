#pragma once

namespace guide_server {

struct LatLng {
  double latitude = 0.0;
  double longitude = 0.0;
};

// The national map grid's shift of world positions: a smooth, position-
// dependent offset of a few hundred metres inside mainland China (none
// outside), computed on the Krasovsky ellipsoid. toMars shifts a world
// ("earth") position; toEarth inverts it by fixed-point iteration to well
// below a centimetre, so earth -> mars -> earth comes back within a metre.
class NationalGridShift {
 public:
  static bool insideChina(double latitude, double longitude);
  static LatLng toMars(double latitude, double longitude);
  static LatLng toEarth(double latitude, double longitude);
};

}  // namespace guide_server
