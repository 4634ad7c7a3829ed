/*
 * Gives the map its annotation views: hotspot markers through HotspotMarkerView, and callout
 * annotations as bubbles built from the screen's look. Selection and deselection go to
 * HotspotCalloutView, and callout_ holds the one bubble shown.
 */
#include "screens/common/HotspotCalloutMap.h"

#include "screens/common/HotspotMarkerView.h"

namespace wandora {

std::shared_ptr<ui::AnnotationView> HotspotCalloutMap::viewForAnnotation(
    ui::MapView& map, const std::shared_ptr<ui::Annotation>& annotation) {
  auto hotspot = std::dynamic_pointer_cast<HotspotAnnotation>(annotation);
  // Annotations that are not HotspotAnnotations get no view from this delegate.
  if (!hotspot) return nullptr;
  if (!hotspot->callout) return HotspotMarkerView::forAnnotation(map, hotspot);
  const HotspotCalloutView::Look look = calloutLook();
  auto bubble = std::make_shared<HotspotCalloutView>(hotspot, look);
  // The bubble's taps call back into this delegate's screen-specific hooks.
  bubble->onOpen = [this](const WDRHotspot& h) { calloutOpened(h); };
  // onPlay is connected only when the look has a play button.
  if (look.playButton) bubble->onPlay = [this](const WDRHotspot& h) { calloutPlayed(h); };
  return bubble;
}

void HotspotCalloutMap::didSelectAnnotationView(ui::MapView& map, ui::AnnotationView& view) {
  // Replaces callout_ in place, so an earlier bubble is removed before the new one is added.
  HotspotCalloutView::selectMarker(map, view, callout_);
}

void HotspotCalloutMap::didDeselectAnnotationView(ui::MapView& map, ui::AnnotationView& view) {
  HotspotCalloutView::deselectMarker(map, view, callout_);
}

}  // namespace wandora
