/*
 * One travel line is shown under three tabs: its attention text, a day-by-day hotspot list, and a
 * map of the chosen day with markers joined by a route. The line either comes with the screen or
 * is loaded by id on load_ when the view loads; show then resets to day 1. dayHotspots is the
 * single source for the table, the markers and the map centre, so changeDay and reloadDay keep all
 * three in step. One location fix per appearance gives the user position that rows use for
 * distances. A row or a callout opens its hotspot through opener_.
 */
#include "screens/guide/WDRTravelLineInfoController.h"

#include <fmt/format.h>

#include "core/WDRSysConfig.h"
#include "geo/MapMarkers.h"
#include "geo/MapZoom.h"
#include "screens/common/HotspotCalloutView.h"
#include "screens/common/MapTypeControl.h"
#include "screens/guide/GuideServices.h"
#include "screens/guide/GuideStyle.h"
#include "screens/guide/WDRTravelLineCell.h"
#include "ui/Alert.h"
#include "ui/BackButton.h"
#include "ui/ScreenHelpers.h"

namespace wandora {

namespace gs = guide_style;

namespace {

constexpr double kCalloutWidth = 250;
constexpr double kMapTypesWidth = 120;
constexpr double kMapTypesHeight = 30;
constexpr double kMapTypesMargin = 8;
// Day button title colours, enabled and disabled.
const ui::Color kDayButtonTitle = ui::rgb(76, 128, 20);
const ui::Color kDayButtonDisabledTitle = ui::rgb(190, 190, 190);

// A tab is a picture button; its label serves accessibility only.
std::shared_ptr<ui::Button> tabButton(ui::Rect frame, const char* picture, const char* label) {
  auto button = std::make_shared<ui::Button>(frame);
  button->setImage(ui::Image::named(picture));
  button->setAccessibilityLabel(label);
  return button;
}

}  // namespace

WDRTravelLineInfoController::WDRTravelLineInfoController(AppContext& app, WDRTravelLine line)
    : app_(app), travelLineId_(line.travelLineId), currentLine_(std::move(line)) {
  setTitle(currentLine_->lineName.value_or(""));
}

WDRTravelLineInfoController::WDRTravelLineInfoController(AppContext& app, std::int32_t travelLineId)
    : app_(app), travelLineId_(travelLineId) {}

WDRTravelLineInfoController::~WDRTravelLineInfoController() {
  // Updates are stopped and delegates detached, so no callback reaches this controller after it is
  // destroyed.
  if (locationManager_) {
    locationManager_->setDelegate(nullptr);
    locationManager_->stopUpdatingLocation();
  }
  if (map_) map_->setDelegate(nullptr);
  if (table_) {
    table_->setDataSource(nullptr);
    table_->setDelegate(nullptr);
  }
}

void WDRTravelLineInfoController::viewDidLoad() {
  ui::BackButton::install(*this);
  auto root = view();
  const auto bounds = root->bounds();
  const double width = bounds.width();
  // Three equal tabs cross the top; on a 320-wide view each is about 106.7 wide.
  const double third = width / 3;
  introTab_ = tabButton(ui::Rect(0, 0, third, gs::kLineTabHeight), gs::kLineIntroTab, "线路介绍");
  daysTab_ = tabButton(ui::Rect(third, 0, third, gs::kLineTabHeight), gs::kLineDaysTab, "每日行程");
  mapTab_ = tabButton(ui::Rect(2 * third, 0, third, gs::kLineTabHeight), gs::kLineMapTab, "线路地图");
  introTab_->addTarget(ui::ControlEvent::TouchUpInside,
                       [this](ui::Control&) { selectTab(Tab::Introduction); });
  daysTab_->addTarget(ui::ControlEvent::TouchUpInside, [this](ui::Control&) { selectTab(Tab::Days); });
  mapTab_->addTarget(ui::ControlEvent::TouchUpInside, [this](ui::Control&) { selectTab(Tab::Map); });
  for (const auto& tab : {introTab_, daysTab_, mapTab_})
    root->addSubview(tab);

  const double top = gs::kLineTabHeight;
  intro_ = std::make_shared<ui::TextView>(ui::Rect(0, top, width, bounds.height() - top));
  intro_->setAutoresizingMask(ui::kFlexibleWidth | ui::kFlexibleHeight);
  intro_->setEditable(false);
  intro_->setFont(ui::Font::named("Helvetica", 14));
  root->addSubview(intro_);

  dayChooser_ = std::make_shared<ui::View>(ui::Rect(0, top, width, gs::kDayChooserHeight));
  dayChooser_->setAutoresizingMask(ui::kFlexibleWidth);
  previous_ = std::make_shared<ui::Button>(ui::Rect(10, 3, 70, 30));
  previous_->setTitle(gs::kPreviousDay);
  previous_->setTitleColor(kDayButtonTitle);
  previous_->setTitleColor(kDayButtonDisabledTitle, ui::ControlState::Disabled);
  previous_->addTarget(ui::ControlEvent::TouchUpInside, [this](ui::Control&) { changeDay(-1); });
  dayChooser_->addSubview(previous_);
  dayLabel_ = std::make_shared<ui::Label>(ui::Rect(90, 3, width - 180, 30));
  dayLabel_->setTextAlignment(ui::TextAlignment::Center);
  dayLabel_->setFont(ui::Font::boldSystem(16));
  dayChooser_->addSubview(dayLabel_);
  next_ = std::make_shared<ui::Button>(ui::Rect(width - 80, 3, 70, 30));
  next_->setTitle(gs::kNextDay);
  next_->setTitleColor(kDayButtonTitle);
  next_->setTitleColor(kDayButtonDisabledTitle, ui::ControlState::Disabled);
  next_->addTarget(ui::ControlEvent::TouchUpInside, [this](ui::Control&) { changeDay(1); });
  dayChooser_->addSubview(next_);
  root->addSubview(dayChooser_);

  const double contentTop = top + gs::kDayChooserHeight;
  // The list and the map share the frame below the day chooser, and selectTab shows one of them.
  const ui::Rect contentFrame(0, contentTop, width, bounds.height() - contentTop);
  table_ = std::make_shared<ui::TableView>(contentFrame);
  table_->setAutoresizingMask(ui::kFlexibleWidth | ui::kFlexibleHeight);
  table_->setDataSource(this);
  table_->setDelegate(this);
  root->addSubview(table_);
  map_ = std::make_shared<ui::MapView>(contentFrame);
  map_->setAutoresizingMask(ui::kFlexibleWidth | ui::kFlexibleHeight);
  map_->setDelegate(this);
  // Overlapping markers are grouped only when zoomed out beyond the opening level.
  map_->setGroupingMaxZoom(static_cast<int>(gs::kTravelMapZoom) - 1);
  root->addSubview(map_);
  // Changing the map type redraws the markers, because their coordinates depend on the type.
  mapTypes_ = makeMapTypeControl(ui::Rect(width - kMapTypesWidth - kMapTypesMargin,
                                          contentTop + kMapTypesMargin, kMapTypesWidth, kMapTypesHeight),
                                 mapType_, *map_, [this] { drawDayMarkers(); });
  mapTypes_->setAutoresizingMask(ui::kFlexibleLeftMargin);
  root->addSubview(mapTypes_);

  // Both day buttons stay disabled until a line arrives.
  previous_->setEnabled(false);
  next_->setEnabled(false);
  dayLabel_->setText(fmt::format(gs::kDayFormat, currentDay_));
  selectTab(Tab::Introduction);

  if (currentLine_) {
    show(*currentLine_);
    return;
  }
  ui::showWaitView(std::nullopt);
  auto failed = [] {
    ui::removeWaitView();
    ui::showMessage(gs::kAlertTitle, kLoadFailed, gs::kAlertButton);
  };
  // failed runs both for an absent line and for a failed task, removing the wait view either way;
  // the screen then stays empty.
  load_.run([get = app_.services<GuideServices>().travelLineById, id = travelLineId_] { return get(id); },
            [this, failed](std::optional<WDRTravelLine> line) {
              if (!line) return failed();
              ui::removeWaitView();
              show(std::move(*line));
            },
            failed);
}

void WDRTravelLineInfoController::show(WDRTravelLine line) {
  currentLine_ = std::move(line);
  setTitle(currentLine_->lineName.value_or(""));
  intro_->setText(currentLine_->attention.value_or(""));
  currentDay_ = 1;
  dayLabel_->setText(fmt::format(gs::kDayFormat, currentDay_));
  previous_->setEnabled(false);
  // A line of one day leaves both buttons disabled.
  next_->setEnabled(currentLine_->days > 1);
  reloadDay();
}

void WDRTravelLineInfoController::viewWillAppear(bool animated) {
  ViewController::viewWillAppear(animated);
  // Reset here, so the first fix after each appearance is used.
  locatedSinceShown_ = false;
  // The location manager is created on first appearance and reused after that.
  if (!locationManager_) locationManager_ = WDRSysConfig::getElecLocationManager(this);
  locationManager_->startUpdatingLocation();
}

void WDRTravelLineInfoController::viewWillDisappear(bool animated) {
  ViewController::viewWillDisappear(animated);
  if (locationManager_) locationManager_->stopUpdatingLocation();
}

void WDRTravelLineInfoController::didUpdateToLocation(platform::LocationManager& manager,
                                                      const platform::Location& location,
                                                      const std::optional<platform::Location>&) {
  // Only the first fix is taken, and updates stop right after until the screen appears again.
  if (locatedSinceShown_) return;
  locatedSinceShown_ = true;
  manager.stopUpdatingLocation();
  const Coordinate position{location.latitude, location.longitude};
  // A negative accuracy or an unusable coordinate clears the position, so the rows show no
  // distance.
  if (location.horizontalAccuracy >= 0 && isUsableCoordinate(position))
    userCoordinate_ = position;
  else
    userCoordinate_.reset();
  // Rows are reloaded to show or drop their distances.
  table_->reloadData();
}

void WDRTravelLineInfoController::selectTab(Tab tab) {
  tab_ = tab;
  intro_->setHidden(tab != Tab::Introduction);
  // The day chooser serves both the list and the map.
  dayChooser_->setHidden(tab == Tab::Introduction);
  table_->setHidden(tab != Tab::Days);
  map_->setHidden(tab != Tab::Map);
  mapTypes_->setHidden(tab != Tab::Map);
  introTab_->setSelected(tab == Tab::Introduction);
  daysTab_->setSelected(tab == Tab::Days);
  mapTab_->setSelected(tab == Tab::Map);
  // Opening the map redraws it and centres it on the current day.
  if (tab == Tab::Map) placeDayOnMap();
}

void WDRTravelLineInfoController::changeDay(int delta) {
  if (!currentLine_) return;
  const int day = currentDay_ + delta;
  // Example: on day 3 of a 3-day line, +1 gives 4 and is refused. A line of 0 or fewer days still
  // allows day 1.
  if (day < 1 || day > std::max(1, currentLine_->days)) return;
  currentDay_ = day;
  dayLabel_->setText(fmt::format(gs::kDayFormat, currentDay_));
  previous_->setEnabled(currentDay_ > 1);
  next_->setEnabled(currentDay_ < currentLine_->days);
  reloadDay();
}

void WDRTravelLineInfoController::reloadDay() {
  table_->reloadData();
  placeDayOnMap();
}

const std::vector<WDRHotspot>& WDRTravelLineInfoController::dayHotspots() const {
  static const std::vector<WDRHotspot> kNone;
  if (!currentLine_) return kNone;
  // Days are keyed by their number in decimal, "2" for day 2; a missing day gives the shared empty
  // list.
  auto found = currentLine_->hotspotDic.find(std::to_string(currentDay_));
  return found == currentLine_->hotspotDic.end() ? kNone : found->second;
}

void WDRTravelLineInfoController::placeDayOnMap() {
  drawDayMarkers();
  const auto& hotspots = dayHotspots();
  // An empty day clears the markers but leaves the region where it was.
  if (hotspots.empty()) return;
  // The map centres on the day's first hotspot at the fixed travel zoom, using that hotspot's
  // coordinate for the current map type.
  const Coordinate first = coordinateForMapType(hotspots.front(), mapType_);
  const auto bounds = map_->bounds();
  const MapRegion region =
      MapZoom::setCenterCoordinate(first, gs::kTravelMapZoom, MapScreenSize{bounds.width(), bounds.height()});
  map_->setRegion(ui::CoordinateRegion{{region.center.latitude, region.center.longitude},
                                       {region.span.latitudeDelta, region.span.longitudeDelta}},
                  false);
}

void WDRTravelLineInfoController::drawDayMarkers() {
  // The open callout is dropped before its marker is removed.
  forgetCallout();
  map_->removeAnnotations(map_->annotations());
  // A copy of the overlay list is walked, since removing overlays changes the map's own list.
  for (const auto& overlay : std::vector<std::shared_ptr<ui::Polyline>>(map_->overlays()))
    map_->removeOverlay(overlay);
  // The route joins the day's hotspots in their visiting order.
  auto route = std::make_shared<ui::Polyline>();
  for (const auto& hotspot : dayHotspots()) {
    auto marker = HotspotAnnotation::marker(std::make_shared<const WDRHotspot>(hotspot), mapType_);
    map_->addAnnotation(marker);
    route->points.push_back(marker->coordinate);
  }
  // A single hotspot gets a marker but no route.
  if (route->points.size() > 1) map_->addOverlay(route);
}

int WDRTravelLineInfoController::numberOfRows(ui::TableView&, int) {
  return static_cast<int>(dayHotspots().size());
}

std::shared_ptr<ui::TableViewCell> WDRTravelLineInfoController::cellForRow(ui::TableView& table,
                                                                           ui::IndexPath indexPath) {
  auto cell = std::dynamic_pointer_cast<WDRTravelLineCell>(
      table.dequeueReusableCell(WDRTravelLineCell::kReuseIdentifier));
  if (!cell) cell = std::make_shared<WDRTravelLineCell>();
  cell->setHotspot(dayHotspots()[static_cast<std::size_t>(indexPath.row)], userCoordinate_);
  return cell;
}

double WDRTravelLineInfoController::heightForRow(ui::TableView&, ui::IndexPath) {
  return gs::kTravelRowHeight;
}

void WDRTravelLineInfoController::didSelectRow(ui::TableView& table, ui::IndexPath indexPath) {
  table.deselectRow(indexPath, true);
  // Rows index the same day list the table counted.
  opener_.open(dayHotspots()[static_cast<std::size_t>(indexPath.row)].hotspotId);
}

HotspotCalloutView::Look WDRTravelLineInfoController::calloutLook() const {
  HotspotCalloutView::Look look;
  // Callouts keep the default look apart from this width.
  look.width = kCalloutWidth;
  return look;
}

void WDRTravelLineInfoController::calloutOpened(const WDRHotspot& hotspot) {
  opener_.open(hotspot.hotspotId);
}

std::optional<ui::PolylineStyle> WDRTravelLineInfoController::styleForOverlay(ui::MapView&,
                                                                              const ui::Polyline&) {
  // Every route is drawn in the route colour, 4 wide.
  return ui::PolylineStyle{gs::kRouteColor, 4.0};
}

}  // namespace wandora
