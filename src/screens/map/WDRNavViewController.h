#pragma once

#include <memory>
#include <optional>

#include "platform/Location.h"
#include "screens/common/BackgroundWork.h"
#include "screens/common/ScreenLifetime.h"
#include "screens/map/PositionConversions.h"
#include "screens/map/WDRNavMapView.h"
#include "store/records/WDRHotspot.h"
#include "ui/ViewController.h"

namespace wandora {

class AppContext;

// The route from the traveller to a hotspot, asked once per opening from the
// map provider and drawn on the route map. Without a known position it says
// so, asks from the default origin and keeps listening for a position.
class WDRNavViewController : public ui::ViewController, private platform::LocationManagerDelegate {
 public:
  WDRNavViewController(AppContext& app, WDRHotspot hotspot);
  ~WDRNavViewController() override;

  void viewDidLoad() override;
  void viewDidAppear(bool animated) override;

 private:
  void getRoutes(const std::optional<platform::Location>& origin);
  void didUpdateToLocation(platform::LocationManager&, const platform::Location& newLocation,
                           const std::optional<platform::Location>& oldLocation) override;
  void didFailWithError(platform::LocationManager&, platform::LocationError error) override;

  AppContext& app_;
  WDRHotspot hotspot_;
  std::shared_ptr<WDRNavMapView> navMap_;
  std::shared_ptr<platform::LocationManager> manager_;
  ScreenLifetime lifetime_;
  BackgroundWork route_{lifetime_};
  PositionConversions position_{app_, lifetime_, false};
};

}  // namespace wandora
