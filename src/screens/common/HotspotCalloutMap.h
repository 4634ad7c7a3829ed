#pragma once

#include <memory>

#include "screens/common/HotspotAnnotation.h"
#include "screens/common/HotspotCalloutView.h"
#include "store/records/WDRHotspot.h"
#include "ui/MapView.h"

namespace wandora {

// The map delegate of the screens that show hotspots as markers of their type
// and a bubble over the one selected (one bubble at a time). The screen says
// how its bubbles look and what their buttons do.
class HotspotCalloutMap : public ui::MapViewDelegate {
 public:
  std::shared_ptr<ui::AnnotationView> viewForAnnotation(
      ui::MapView& map, const std::shared_ptr<ui::Annotation>& annotation) override;
  void didSelectAnnotationView(ui::MapView& map, ui::AnnotationView& view) override;
  void didDeselectAnnotationView(ui::MapView& map, ui::AnnotationView& view) override;

 protected:
  virtual HotspotCalloutView::Look calloutLook() const = 0;
  // The bubble's name was tapped.
  virtual void calloutOpened(const WDRHotspot& hotspot) = 0;
  // Its play button (when the look has one) was tapped.
  virtual void calloutPlayed(const WDRHotspot&) {}
  // The markers are drawn afresh: the bubble went with its marker.
  void forgetCallout() { callout_.reset(); }

 private:
  std::shared_ptr<HotspotAnnotation> callout_;
};

}  // namespace wandora
