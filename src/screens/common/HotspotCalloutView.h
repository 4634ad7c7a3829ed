#pragma once

#include <functional>
#include <memory>

#include "geo/CalloutGeometry.h"
#include "screens/common/HotspotAnnotation.h"
#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/MapView.h"

namespace wandora {

// The bubble over a selected hotspot marker: the hotspot's small picture, or
// its first picture's (from the web-site base, "img_none.jpg" until it
// comes), its name (whole,
// or shortened when the look asks) as a button, and, when asked for and the
// hotspot has commentary, a play button ("bof.png"). The bubble stands on its marker (CalloutGeometry): its
// pointer's tip 20 points above the marker's top, a little left of the
// bubble's middle, and when it is added the map scrolls so that the pointer
// stays clear of the map's sides and the bubble below the map's top.
class HotspotCalloutView : public ui::AnnotationView {
 public:
  static constexpr double kContentHeight = 48;

  struct Look {
    double width = 250;  // 0: sized to the name (at most maxWidth)
    double maxWidth = 194;
    bool playButton = false;  // a play button after the name
    double playMaxX = 144;    // the play button stands no further right
    // The name's part after the first "】" (the map tab's bubbles) instead of
    // the whole name.
    bool nameAfterBracket = false;
    // The name left-aligned in its button (centred otherwise).
    bool nameLeft = false;
    // The small picture of the hotspot's first picture (placeholder without
    // one) instead of the hotspot's own small picture.
    bool firstPicture = false;
  };

  HotspotCalloutView(std::shared_ptr<HotspotAnnotation> annotation, const Look& look);
  const char* className() const override { return "HotspotCalloutView"; }

  std::function<void(const WDRHotspot&)> onOpen;
  std::function<void(const WDRHotspot&)> onPlay;

  // The name shown: the part after the first "】" when there is one.
  static std::string displayName(const std::string& name);

  // Adds the callout marker to the map and shows its bubble on the parent
  // marker's view: stood on the marker, grown out of it, the map scrolled
  // when the bubble would stick out.
  static void addToMap(ui::MapView& map, const std::shared_ptr<HotspotAnnotation>& callout,
                       const ui::AnnotationView& parent);
  // The map screens' marker selection: selecting a hotspot marker replaces
  // `callout` (the screen's remembered callout marker) with a new one on it;
  // deselecting that marker takes its callout away. Other annotations, and
  // callouts themselves, are left alone.
  static void selectMarker(ui::MapView& map, ui::AnnotationView& marker,
                           std::shared_ptr<HotspotAnnotation>& callout);
  static void deselectMarker(ui::MapView& map, ui::AnnotationView& marker,
                             std::shared_ptr<HotspotAnnotation>& callout);

  double contentWidth() const { return contentWidth_; }
  // The bubble's offset from its parent marker: (-(width - 15) / 2, -20).
  ui::Point offsetFromParent() const { return {offset_.x, offset_.y}; }

  // Places the bubble on the parent marker's view (both in `map`): its frame
  // from the parent's frame, its offset from its own coordinate kept so the
  // map moves it with the marker, and its transform anchor on its pointer.
  void standOn(const ui::AnnotationView& parent, const ui::MapView& map);
  // Where the pointer's tip is, in the bubble's own points.
  ui::Point pointerTip() const { return tip_; }

  // Scrolls `map` so that the pointer is at least 38 points inside its sides
  // and the bubble at least 7 points below its top (below the bars covering
  // its top); the bubble moves with
  // the map by the same amount. Returns the scroll in points ((0, 0): none).
  ui::Point scrollMapToShow(ui::MapView& map);

  // Shows the bubble growing out of its marker: from nothing to 1.1 in
  // 0.075 s, to 0.95 in 0.1 s, to its size in 0.075 s, about the tip of its
  // pointer (its transform anchor), which stays on its place above the marker.
  void popIn();

 private:
  void open();
  // Frame, offset from the coordinate and anchor for a bubble whose parent
  // has the frame `parent`, with `point` the bubble's coordinate in the map.
  void place(const MapScreenRect& parent, ui::Point point);

  double contentWidth_ = 0;
  MapScreenPoint offset_;
  ui::Point tip_;
};

}  // namespace wandora
