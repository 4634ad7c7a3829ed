#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "geo/Coordinate.h"

namespace wandora {

struct WDRHotspot;

// The kinds of marker the screens put on a map. Each carries its position in
// the pair chosen for the map type (see MapMarkers.h).

// A hotspot's marker, drawn with the icon of its type.
struct WDRHotspotAnnotation {
  Coordinate coordinate;
  std::string title;
  std::string subtitle;
  std::shared_ptr<WDRHotspot> hotspot;
};

// The bubble belonging to a selected hotspot marker (same place, same hotspot).
struct WDRHotspotCalloutAnnotation {
  Coordinate coordinate;
  std::string title;
  std::string subtitle;
  std::shared_ptr<WDRHotspot> hotspot;
};

// The draggable pin of the map tab.
struct WDRPinAnnotation {
  std::string title;
  Coordinate coordinate;
};

// A marker whose integer tag tells the picture (activity map, route map).
struct CustomAnnotation {
  Coordinate coordinate;
  std::string title;
  std::string subTitle;
  std::int32_t custag = 0;
};

}  // namespace wandora
