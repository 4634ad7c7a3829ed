/*
 * Shows an activity's sign-in points as markers on a map. viewDidLoad builds the map and works out
 * its centre on a worker tied to the screen's lifetime. The worker tries, in order: the
 * traveller's position when the located city equals the current city's upper-cased pinyin, the
 * city's stored coordinates, a geocode of the city's name, and finally the traveller's position.
 * showPoints then adds a marker for each point with both coordinates non-zero and zooms to the
 * centre at kMapZoom. viewForAnnotation gives those markers a callout.
 */
#include "screens/activities/WDRActivityMapController.h"

#include "geo/MapZoom.h"
#include "geo/WDRLocationFunctions.h"
#include "geo/WDRPositionSession.h"
#include "screens/activities/ActivitiesServices.h"
#include "screens/activities/ActivitiesStyle.h"
#include "screens/common/AppContext.h"
#include "screens/common/HotspotAnnotation.h"
#include "screens/common/HotspotMarkerView.h"
#include "server/WDRActivityService.h"
#include "server/WDRAppCache.h"
#include "ui/BackButton.h"
#include "ui/ScreenHelpers.h"

namespace wandora {
namespace {

namespace style = activities_style;

bool valid(const Coordinate& c) {
  return WDRActivityService::isValidPosition(c.longitude, c.latitude);
}

// Coordinate takes latitude first. A missing location gives a default Coordinate, which `valid`
// then judges.
Coordinate toCoordinate(const std::optional<platform::Location>& location) {
  return location ? Coordinate{location->latitude, location->longitude} : Coordinate{};
}

}  // namespace

WDRActivityMapController::WDRActivityMapController(AppContext& app, std::vector<WDRHotspot> hotspotList)
    : app_(app), hotspotList_(std::move(hotspotList)) {
  setTitle("");
}

// The delegate is cleared so the map keeps no pointer to this controller once it is destroyed.
WDRActivityMapController::~WDRActivityMapController() {
  if (map_) map_->setDelegate(nullptr);
}

void WDRActivityMapController::viewDidLoad() {
  ui::BackButton::install(*this);
  map_ = std::make_shared<ui::MapView>(view()->bounds());
  map_->setAutoresizingMask(ui::kFlexibleWidth | ui::kFlexibleHeight);
  map_->setDelegate(this);
  // Overlapping markers are grouped only when zoomed out beyond the opening level.
  map_->setGroupingMaxZoom(style::kMapZoom - 1);
  view()->addSubview(map_);

  ui::showWaitView(std::nullopt);
  // The city and the position-session values are read on the calling thread. The worker only uses
  // the copies captured below.
  auto city = WDRAppCache::getCurrentCity();
  centre_.run(
      [city, position = WDRPositionSession::coordinate(), locatedCity = WDRPositionSession::locationCity(),
       geocode = app_.services<ActivitiesServices>().cityPosition] {
        const Coordinate here = toCoordinate(position);
        Coordinate centre;
        // Cities compare by name: the session's located city against the current city's pinyin in
        // upper case. On a match the traveller's own position is the centre.
        if (city && locatedCity && city->pinyin && *locatedCity == upperCased(*city->pinyin)) {
          centre = here;
        } else if (city) {
          centre = Coordinate{city->latitude, city->longitude};
        }
        // Each later step replaces the centre only while it is still invalid. For example, a city
        // whose stored coordinates fail the check is geocoded by name. If that also fails, the
        // traveller's position is used even when it is invalid too.
        if (!valid(centre) && city && city->cityName && geocode) centre = geocode(*city->cityName);
        if (!valid(centre)) centre = here;
        return centre;
      },
      [this](Coordinate centre) {
        ui::removeWaitView();
        showPoints(centre);
      },
      [this] {
        ui::removeWaitView();
        // If the worker fails, the points are still shown, centred on a default Coordinate.
        showPoints(Coordinate{});
      });
}

void WDRActivityMapController::showPoints(Coordinate centre) {
  for (const auto& point : hotspotList_) {
    // Points with a zero latitude or longitude are left off the map.
    if (point.latitude == 0.0 || point.longitude == 0.0) continue;
    auto marker = std::make_shared<HotspotAnnotation>();
    marker->coordinate = {point.latitude, point.longitude};
    marker->title = point.hotspotName.value_or("");
    // Each marker holds its own copy of the point for its marker view.
    marker->hotspot = std::make_shared<const WDRHotspot>(point);
    map_->addAnnotation(marker);
  }
  map_->setShowsUserLocation(true);
  const auto bounds = map_->bounds();
  // MapZoom turns the zoom level and the map's size in points into the centre and span that
  // setRegion takes.
  const MapRegion region =
      MapZoom::setCenterCoordinate(centre, style::kMapZoom, MapScreenSize{bounds.width(), bounds.height()});
  map_->setRegion(ui::CoordinateRegion{{region.center.latitude, region.center.longitude},
                                       {region.span.latitudeDelta, region.span.longitudeDelta}},
                  true);
}

std::shared_ptr<ui::AnnotationView> WDRActivityMapController::viewForAnnotation(
    ui::MapView& map, const std::shared_ptr<ui::Annotation>& annotation) {
  auto hotspot = std::dynamic_pointer_cast<HotspotAnnotation>(annotation);
  // Any other annotation gets no custom view.
  if (!hotspot) return nullptr;
  auto view = HotspotMarkerView::forAnnotation(map, hotspot);
  // The point's name shows in the platform's bubble when its marker is tapped.
  view->canShowCallout = true;
  return view;
}

}  // namespace wandora
