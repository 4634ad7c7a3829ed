#pragma once

#include <memory>

#include "screens/common/HotspotCalloutMap.h"
#include "store/records/WDRHotspot.h"
#include "ui/MapView.h"
#include "ui/SegmentedControl.h"
#include "ui/ViewController.h"

namespace wandora {

class AppContext;

// One hotspot on a map, opened from its detail: the marker of its type, a
// bubble with its picture and name that opens the detail, and a map /
// satellite switch.
class WDRHotspotMapViewController : public ui::ViewController, private HotspotCalloutMap {
 public:
  WDRHotspotMapViewController(AppContext& app, WDRHotspot hotspot);
  ~WDRHotspotMapViewController() override;

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewDidAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

 private:
  void drawMarkers();
  HotspotCalloutView::Look calloutLook() const override;
  void calloutOpened(const WDRHotspot& hotspot) override;

  AppContext& app_;
  std::shared_ptr<const WDRHotspot> hotspot_;
  int mapType_ = 0;
  std::shared_ptr<ui::MapView> map_;
  std::shared_ptr<ui::SegmentedControl> segment_;
};

}  // namespace wandora
