#include "screens/map/WDRNavViewController.h"

#include "core/WDRSysConfig.h"
#include "geo/LocationErrors.h"
#include "geo/WDRPositionSession.h"
#include "screens/common/AppContext.h"
#include "screens/map/MapServices.h"
#include "screens/map/MapStyle.h"
#include "ui/Alert.h"
#include "ui/BackButton.h"
#include "ui/FullScreenController.h"
#include "ui/NotificationCenter.h"
#include "ui/ScreenHelpers.h"

namespace wandora {

namespace style = map_style;

WDRNavViewController::WDRNavViewController(AppContext& app, WDRHotspot hotspot)
    : app_(app), hotspot_(std::move(hotspot)) {}

WDRNavViewController::~WDRNavViewController() = default;

void WDRNavViewController::viewDidLoad() {
  ui::BackButton::install(*this);
  ui::NotificationCenter::defaultCenter().post(ui::kHiddenTabNotification, this);
  navMap_ = std::make_shared<WDRNavMapView>(view()->bounds());
  navMap_->setAutoresizingMask(ui::kFlexibleWidth | ui::kFlexibleHeight);
  view()->addSubview(navMap_);

  const auto stored = WDRPositionSession::coordinate();
  getRoutes(stored);
  if (!stored) {
    // Shown after the route's wait view, so it stands above it and can be
    // dismissed while the route is still being asked for.
    ui::showMessage(style::kAlertTitle, style::kRouteLocationOff, style::kAlertButton);
    manager_ = WDRSysConfig::getElecLocationManager(this);
    manager_->startUpdatingLocation();
    lifetime_.onEnd([manager = manager_] {
      manager->setDelegate(nullptr);
      manager->stopUpdatingLocation();
    });
  }
}

void WDRNavViewController::getRoutes(const std::optional<platform::Location>& origin) {
  auto route = app_.services<MapServices>().route;
  const Coordinate destination{hotspot_.latitude, hotspot_.longitude};
  ui::showWaitView(std::nullopt);
  route_.run([route, origin, destination] { return route(origin, destination); },
             [this](std::optional<std::vector<platform::Location>> points) {
               ui::removeWaitView();
               navMap_->setRoutes(points.value_or(std::vector<platform::Location>{}));
               navMap_->delegateBack();
             },
             [this] {
               ui::removeWaitView();
               navMap_->setRoutes({});
               navMap_->delegateBack();
             });
}

void WDRNavViewController::viewDidAppear(bool) {
  // The screen it was opened from may have shown the tab bar again when it
  // went (the hotspot detail does): the route map stays full height.
  ui::NotificationCenter::defaultCenter().post(ui::kHiddenTabNotification, this);
}

void WDRNavViewController::didUpdateToLocation(platform::LocationManager&,
                                               const platform::Location& delivered,
                                               const std::optional<platform::Location>&) {
  // Later positions only keep the stored position fresh; the route stays.
  position_.deliver(delivered);
}

void WDRNavViewController::didFailWithError(platform::LocationManager&, platform::LocationError error) {
  logLocationError(error);
}

}  // namespace wandora
