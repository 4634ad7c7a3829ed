#pragma once

#include <cstdint>

#include "screens/common/BackgroundWork.h"
#include "screens/common/ScreenLifetime.h"
#include "ui/ViewController.h"

namespace wandora {

class AppContext;

// Opens a hotspot chosen in a travel spot or a travel line: the hotspot is
// looked up on a worker under the busy indicator; a downloaded one opens
// its detail on the screen's navigation stack, any other (or none) gives
// the alert that it must be downloaded first. A member of the screen.
class TravelHotspotOpener {
 public:
  TravelHotspotOpener(AppContext& app, ui::ViewController& screen, const ScreenLifetime& lifetime)
      : app_(app), screen_(screen), work_(lifetime) {}

  void open(std::int32_t hotspotId);

 private:
  AppContext& app_;
  ui::ViewController& screen_;
  BackgroundWork work_;
};

}  // namespace wandora
