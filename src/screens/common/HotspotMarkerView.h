#pragma once

#include <memory>

#include "screens/common/HotspotAnnotation.h"
#include "ui/MapView.h"

namespace wandora {

// The marker of a hotspot: the icon of its type ("intrest.png", "hotel.png",
// ...) at 36 x 50 points with its tip on the spot, or the platform's pin for
// a type without an icon (moved up as far).
class HotspotMarkerView : public ui::AnnotationView {
 public:
  static constexpr const char* kReuseIdentifier = "HotspotMarker";
  explicit HotspotMarkerView(std::shared_ptr<HotspotAnnotation> annotation);
  const char* className() const override { return "HotspotMarkerView"; }
  // Redraws the view for another hotspot (reused views).
  void show(const std::shared_ptr<HotspotAnnotation>& annotation);

  // A reused or new marker view for the annotation on the map.
  static std::shared_ptr<ui::AnnotationView> forAnnotation(
      ui::MapView& map, const std::shared_ptr<HotspotAnnotation>& annotation);
};

}  // namespace wandora
