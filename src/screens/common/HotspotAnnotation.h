#pragma once

#include <memory>

#include "store/records/WDRHotspot.h"
#include "ui/MapView.h"

namespace wandora {

// A hotspot placed on a map (at the pair its map type asks for). The
// callout of a selected hotspot is the same kind with `callout` set, so the
// map's delegate can tell the bubble from the marker it belongs to.
class HotspotAnnotation : public ui::Annotation {
 public:
  // The marker of `hotspot`, titled with its name and placed where a map of
  // type `mapType` draws it.
  static std::shared_ptr<HotspotAnnotation> marker(std::shared_ptr<const WDRHotspot> hotspot, int mapType);

  std::shared_ptr<const WDRHotspot> hotspot;
  bool callout = false;
};

}  // namespace wandora
