#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "screens/common/AppContext.h"
#include "screens/common/AudioPlayerBar.h"
#include "screens/common/BackgroundWork.h"
#include "screens/common/CommentaryDownload.h"
#include "screens/common/HotspotCalloutMap.h"
#include "screens/common/ScreenLifetime.h"
#include "screens/guide/TravelHotspotOpener.h"
#include "store/records/WDRTravelSpot.h"
#include "ui/FullScreenController.h"
#include "ui/MapView.h"
#include "ui/SegmentedControl.h"

namespace wandora {

// A travel spot's hotspots on a map: centred on the spot, one marker per
// hotspot, a street / satellite switch, bubbles that open a hotspot or play
// its commentary in the player bar. The tab bar is hidden meanwhile. When a
// commentary closes (ended, stopped, replaced or left) the time listened is
// recorded for its hotspot off the interface thread.
class WDRTravelSpotMapController : public ui::FullScreenController, private HotspotCalloutMap {
 public:
  WDRTravelSpotMapController(AppContext& app, WDRTravelSpot spot);
  ~WDRTravelSpotMapController() override;

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewDidAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

 private:
  void drawMarkers();
  void play(const std::string& hotspotId);
  void startPlayback(const std::string& file, const std::string& name, const CommentaryFetch& fetched);
  void playbackClosed(double listened);

  HotspotCalloutView::Look calloutLook() const override;
  void calloutOpened(const WDRHotspot& hotspot) override;
  void calloutPlayed(const WDRHotspot& hotspot) override;

  AppContext& app_;
  WDRTravelSpot spot_;
  // The spot's hotspots by identifier (decimal text), for the play buttons.
  std::map<std::string, WDRHotspot> hotspots_;
  int mapType_ = 0;
  // The hotspot whose commentary is in the player (0: none).
  std::int32_t playingHotspotId_ = 0;
  ScreenLifetime lifetime_;
  BackgroundWork audio_{lifetime_};
  TravelHotspotOpener opener_{app_, *this, lifetime_};
  std::shared_ptr<ui::MapView> map_;
  std::shared_ptr<ui::SegmentedControl> segment_;
  std::shared_ptr<AudioPlayerBar> player_;
};

}  // namespace wandora
