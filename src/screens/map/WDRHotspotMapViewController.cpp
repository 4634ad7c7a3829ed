/*
 * Shows one hotspot on its own map screen. viewDidLoad builds the map, centres it on the hotspot's
 * standard-map pair at the hotspot zoom level and draws its single marker. viewWillAppear builds
 * the map-type switch, and each change of that switch redraws the marker at the pair for the
 * chosen type. The callout mixin supplies the bubble's look and, when the bubble is opened, pushes
 * the hotspot detail screen with this controller as its opener.
 */
#include "screens/map/WDRHotspotMapViewController.h"

#include "geo/MapMarkers.h"
#include "geo/MapZoom.h"
#include "screens/common/AppContext.h"
#include "screens/common/MapTypeControl.h"
#include "screens/common/ScreenArguments.h"
#include "screens/common/ScreenNames.h"
#include "screens/map/MapStyle.h"
#include "ui/BackButton.h"
#include "ui/FullScreenController.h"
#include "ui/NavigationController.h"
#include "ui/NotificationCenter.h"

namespace wandora {

namespace style = map_style;

WDRHotspotMapViewController::WDRHotspotMapViewController(AppContext& app, WDRHotspot hotspot)
    : app_(app), hotspot_(std::make_shared<const WDRHotspot>(std::move(hotspot))) {}

WDRHotspotMapViewController::~WDRHotspotMapViewController() {
  // Clearing the delegate stops the map from calling back into this controller once it is gone;
  // map_ is still null if the view never loaded.
  if (map_) map_->setDelegate(nullptr);
}

void WDRHotspotMapViewController::viewDidLoad() {
  ui::BackButton::install(*this);
  map_ = std::make_shared<ui::MapView>(view()->bounds());
  map_->setAutoresizingMask(ui::kFlexibleWidth | ui::kFlexibleHeight);
  map_->setDelegate(this);
  // Overlapping markers are grouped only when zoomed out beyond the opening level.
  map_->setGroupingMaxZoom(static_cast<int>(style::kHotspotMapZoom) - 1);
  view()->addSubview(map_);
  // The opening centre uses the standard-map pair whatever the switch selects later; a switch
  // redraws the marker but does not recentre.
  const Coordinate pair = coordinateForMapType(*hotspot_, kMapTypeStandard);
  const auto bounds = map_->bounds();
  const MapRegion region = MapZoom::setCenterCoordinate(pair, style::kHotspotMapZoom,
                                                        MapScreenSize{bounds.width(), bounds.height()});
  map_->setRegion(ui::CoordinateRegion{{region.center.latitude, region.center.longitude},
                                       {region.span.latitudeDelta, region.span.longitudeDelta}},
                  true);
  drawMarkers();
}

void WDRHotspotMapViewController::viewWillAppear(bool) {
  ui::NotificationCenter::defaultCenter().post(ui::kHiddenTabNotification, this);
  // The switch is built anew on every appearance and replaces the previous title view; its change
  // callback redraws the marker for the new type.
  segment_ = makeMapTypeControl(style::kSegmentFrame, mapType_, *map_, [this] { drawMarkers(); });
  navigationItem().setTitleView(segment_);
}

void WDRHotspotMapViewController::viewDidAppear(bool) {
  // The screen it was opened from may have shown the tab bar again when it
  // went (the hotspot detail does): the map stays full height.
  ui::NotificationCenter::defaultCenter().post(ui::kHiddenTabNotification, this);
}

void WDRHotspotMapViewController::viewWillDisappear(bool) {
  // Only hidden, not removed: the next viewWillAppear replaces the control anyway.
  if (segment_) segment_->setHidden(true);
}

void WDRHotspotMapViewController::drawMarkers() {
  // An open bubble belongs to the old marker, so it is dropped before every annotation is removed.
  forgetCallout();
  map_->removeAnnotations(map_->annotations());
  map_->addAnnotation(HotspotAnnotation::marker(hotspot_, mapType_));
}

HotspotCalloutView::Look WDRHotspotMapViewController::calloutLook() const {
  HotspotCalloutView::Look look;
  look.width = style::kCalloutWidth;
  look.nameLeft = true;
  look.firstPicture = true;
  return look;
}

void WDRHotspotMapViewController::calloutOpened(const WDRHotspot& hotspot) {
  HotspotArguments args;
  args.opener = this;
  args.hotspot = hotspot;
  // With no navigation controller, nothing opens.
  if (auto* nav = navigationController())
    nav->pushViewController(app_.registry().make(screens::kHotspotsInfo, args), true);
}

}  // namespace wandora
