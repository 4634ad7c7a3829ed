/*
 * Builds the map marker for a hotspot, placed at the coordinate pair that the map type asks for.
 */
#include "screens/common/HotspotAnnotation.h"

#include <utility>

#include "geo/MapMarkers.h"

namespace wandora {

std::shared_ptr<HotspotAnnotation> HotspotAnnotation::marker(std::shared_ptr<const WDRHotspot> hotspot,
                                                             int mapType) {
  const Coordinate pair = coordinateForMapType(*hotspot, mapType);
  auto marker = std::make_shared<HotspotAnnotation>();
  marker->coordinate = {pair.latitude, pair.longitude};
  marker->title = hotspot->hotspotName.value_or("");
  // The pointer is moved last because the name and coordinate above are read through it.
  marker->hotspot = std::move(hotspot);
  return marker;
}

}  // namespace wandora
