#include "screens/map/WDRHotspotMapViewController.h"

#include "core/WDRSysConfig.h"
#include "geo/MapMarkers.h"
#include "geo/MapZoom.h"
#include "screens/common/AppContext.h"
#include "screens/common/HotspotCalloutView.h"
#include "screens/common/HotspotMarkerView.h"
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
  segment_ = std::make_shared<ui::SegmentedControl>(
      std::vector<std::string>{style::kStandardSegment, style::kSatelliteSegment});
  segment_->setFrame(style::kSegmentFrame);
  segment_->setSelectedSegmentIndex(mapType_);
  segment_->setTintColor(WDRSysConfig::getWDRGreen());
  segment_->addTarget(ui::ControlEvent::ValueChanged, [this](ui::Control&) {
    mapType_ = segment_->selectedSegmentIndex() == 1 ? kMapTypeSatellite : kMapTypeStandard;
    map_->setMapType(mapType_ == kMapTypeSatellite ? ui::MapType::Satellite : ui::MapType::Standard);
    drawMarkers();
  });
  navigationItem().setTitleView(segment_);
}

void WDRHotspotMapViewController::viewDidAppear(bool) {
  // The screen it was opened from may have shown the tab bar again when it
  // went (the hotspot detail does): the map stays full height.
  ui::NotificationCenter::defaultCenter().post(ui::kHiddenTabNotification, this);
}

void WDRHotspotMapViewController::viewWillDisappear(bool) {
  if (segment_) segment_->setHidden(true);
}

void WDRHotspotMapViewController::drawMarkers() {
  callout_.reset();
  map_->removeAnnotations(map_->annotations());
  const Coordinate pair = coordinateForMapType(*hotspot_, mapType_);
  auto marker = std::make_shared<HotspotAnnotation>();
  marker->coordinate = {pair.latitude, pair.longitude};
  marker->title = hotspot_->hotspotName.value_or("");
  marker->hotspot = hotspot_;
  map_->addAnnotation(marker);
}

std::shared_ptr<ui::AnnotationView> WDRHotspotMapViewController::viewForAnnotation(
    ui::MapView& map, const std::shared_ptr<ui::Annotation>& annotation) {
  auto hotspot = std::dynamic_pointer_cast<HotspotAnnotation>(annotation);
  if (!hotspot) return nullptr;
  if (!hotspot->callout) return HotspotMarkerView::forAnnotation(map, hotspot);
  HotspotCalloutView::Look look;
  look.width = style::kCalloutWidth;
  look.nameLeft = true;
  look.firstPicture = true;
  auto bubble = std::make_shared<HotspotCalloutView>(hotspot, look);
  bubble->onOpen = [this](const WDRHotspot& h) {
    HotspotArguments args;
    args.opener = this;
    args.hotspot = h;
    if (auto* nav = navigationController())
      nav->pushViewController(app_.registry().make(screens::kHotspotsInfo, args), true);
  };
  return bubble;
}

void WDRHotspotMapViewController::didSelectAnnotationView(ui::MapView& map, ui::AnnotationView& view) {
  HotspotCalloutView::selectMarker(map, view, callout_);
}

void WDRHotspotMapViewController::didDeselectAnnotationView(ui::MapView& map, ui::AnnotationView& view) {
  HotspotCalloutView::deselectMarker(map, view, callout_);
}

}  // namespace wandora
