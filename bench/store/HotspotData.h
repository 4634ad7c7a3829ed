#pragma once

#include <cstdint>
#include <vector>

#include "store/records/WDRHotspot.h"

namespace wandora::bench {

// Hotspots with every stored field filled and text sizes like those of a city
// package (a description of about 1.5 KB, an introduction of about 200 bytes,
// short names, addresses, prices and times), spread over `cities` cities and
// twenty type codes. Deterministic for a given count.
std::vector<WDRHotspot> makeHotspots(int count, int firstId = 1, int cities = 1);

}  // namespace wandora::bench
