/*
 * Marker view for a hotspot, whose size, offset and image come from the hotspot's type. Views are
 * reused through the map's reuse queue, and show() resets everything for the new annotation, so a
 * reused view keeps nothing from the last one.
 */
#include "screens/common/HotspotMarkerView.h"

#include "geo/MapMarkers.h"

namespace wandora {

HotspotMarkerView::HotspotMarkerView(std::shared_ptr<HotspotAnnotation> annotation)
    : ui::AnnotationView(annotation, kReuseIdentifier) {
  // The constructor and reuse both go through show().
  show(annotation);
}

void HotspotMarkerView::show(const std::shared_ptr<HotspotAnnotation>& annotation) {
  setAnnotation(annotation);
  const MarkerLook look =
      hotspotMarkerLook(annotation && annotation->hotspot ? annotation->hotspot->hotspotTypeId : 0);
  setFrame(ui::Rect(0, 0, look.size.width, look.size.height));
  centerOffset = ui::Point{look.centerOffset.x, look.centerOffset.y};
  // A look without an image is drawn as a pin.
  isPin = !look.image;
  // An empty image is set as well, so a reused view does not keep its old picture.
  setImage(look.image ? ui::Image::named(*look.image) : ui::Image{});
  canShowCallout = false;  // the screens draw their own bubble
}

std::shared_ptr<ui::AnnotationView> HotspotMarkerView::forAnnotation(
    ui::MapView& map, const std::shared_ptr<HotspotAnnotation>& annotation) {
  // A queued view is used only if it is a HotspotMarkerView; otherwise a new one is made.
  if (auto reused =
          std::dynamic_pointer_cast<HotspotMarkerView>(map.dequeueReusableAnnotationView(kReuseIdentifier))) {
    reused->show(annotation);
    return reused;
  }
  return std::make_shared<HotspotMarkerView>(annotation);
}

}  // namespace wandora
