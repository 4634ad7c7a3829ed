#pragma once

#include <functional>
#include <memory>

#include "screens/common/HotspotAnnotation.h"
#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/MapView.h"

namespace wandora {

// The bubble over a selected hotspot marker: the hotspot's small picture
// (from the web-site base, "img_none.jpg" until it comes), its name as a
// button, and, when asked for and the hotspot has commentary, a play button
// ("bof.png"). The bubble stands on its marker: its bottom at the marker's
// top, shifted by the offset it is given.
class HotspotCalloutView : public ui::AnnotationView {
 public:
  static constexpr double kContentHeight = 48;

  struct Look {
    double width = 250;  // 0: sized to the name (at most maxWidth)
    double maxWidth = 194;
    bool playButton = false;  // a play button after the name
    double playMaxX = 144;    // the play button stands no further right
  };

  HotspotCalloutView(std::shared_ptr<HotspotAnnotation> annotation, const Look& look);
  const char* className() const override { return "HotspotCalloutView"; }

  std::function<void(const WDRHotspot&)> onOpen;
  std::function<void(const WDRHotspot&)> onPlay;

  // The name shown: the part after the first "】" when there is one.
  static std::string displayName(const std::string& name);

  // Shows the bubble growing out of its marker: from nothing to 1.1 in
  // 0.075 s, to 0.95 in 0.1 s, to its size in 0.075 s, about the tip of its
  // pointer (its transform anchor), which stays on the marker's top.
  void popIn();

  // How far (in points) the map must move so that this bubble, standing on
  // its marker at `at`, lies inside the map: its ends within the sides and
  // its top at least 7 points below the map's top edge. (0, 0) when it fits.
  ui::Point scrollToShow(const ui::MapView& map, ui::Coordinate at) const;

 private:
  void open();
};

}  // namespace wandora
