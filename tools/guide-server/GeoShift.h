#pragma once

namespace guide {

// The shift between world (WGS-84) positions and the map system used by maps
// in China. Positions outside China are not shifted.
struct LatLng {
  double latitude;
  double longitude;
};

LatLng earthToMars(LatLng world);
LatLng marsToEarth(LatLng map);

}  // namespace guide
