/*
 * Runs the map tab: nearby hotspots as markers, a dropped pin, search text and type filters, a
 * special-message ticker, and the automatic spoken guide. On every appearance that is not a return
 * from the list, it loads the city's messages and a starting coordinate off the interface thread
 * and then asks the server for hotspots near that coordinate; the session's hotspot list stands in
 * when that search fails or is slow. The text field and the type buttons instead filter the
 * session list locally. Each location fix is converted by position_ and moves the user dot. Once
 * candidates for the located city are chosen, the fixes also feed WDRAudioGuide, whose choices are
 * fetched and played through the player bar.
 */
#include "screens/map/WDRNavMapViewController.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <numbers>

#include "core/WDRBundleCache.h"
#include "core/WDRSysConfig.h"
#include "geo/Distance.h"
#include "geo/LocationErrors.h"
#include "geo/MapMarkers.h"
#include "geo/MapZoom.h"
#include "geo/WDRPositionSession.h"
#include "platform/Clock.h"
#include "platform/Context.h"
#include "platform/Log.h"
#include "platform/MainLoop.h"
#include "platform/Workers.h"
#include "screens/common/AppContext.h"
#include "screens/common/DownloadNotice.h"
#include "screens/common/HotspotCalloutView.h"
#include "screens/common/HotspotMarkerView.h"
#include "screens/common/ScreenArguments.h"
#include "screens/common/ScreenNames.h"
#include "screens/map/HotspotTypeDefaults.h"
#include "screens/map/MapServices.h"
#include "screens/map/MapStyle.h"
#include "screens/map/WDRAudioGuide.h"
#include "ui/Alert.h"
#include "ui/Animation.h"
#include "ui/BarButtonItem.h"
#include "ui/Label.h"
#include "ui/NavigationController.h"
#include "ui/ScreenHelpers.h"

namespace wandora {
namespace {

namespace style = map_style;

// The preference counts as on when nothing is stored.
bool autoPlayOn() {
  return WDRBundleCache::boolValue(WDRBundleCache::kAutoplayPreference).value_or(true);
}

// A missing or non-string value counts as no choice, which the guide's radius and motion rules
// treat like the non-walking modes.
std::optional<std::string> travelMode() {
  auto value = WDRBundleCache::getBundleCacheValue(std::string(WDRBundleCache::kTravelModePreference));
  if (value && value->is_string()) return value->get<std::string>();
  return std::nullopt;
}

std::string lower(std::string text) {
  // Works byte by byte, casting through unsigned char so std::tolower gets a valid argument; in
  // the default C locale only ASCII letters change.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

std::string upper(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
  return text;
}

// Commentaries are fetched into the audio folder of the data area.
void ensureAudioFolder() {
  std::error_code error;
  // create_directories reports no error when the folder already exists, so this can run before
  // every fetch; a failure is only logged and the fetch still goes ahead.
  std::filesystem::create_directories(WDRSysConfig::getAudioFolderPath(), error);
  if (error) platform::log().error("ERROR:{}", error.message());
}

// What the screen loads when it is shown.
struct InitialData {
  // Empty when there is no current city or when its messages could not be fetched.
  std::vector<WDRSpecMes> specs;
  Coordinate at;
};

void alert(const std::string& message) {
  ui::showMessage(style::kAlertTitle, message, style::kAlertButton);
}

}  // namespace

WDRNavMapViewController::WDRNavMapViewController(AppContext& app) : app_(app) {}

WDRNavMapViewController::~WDRNavMapViewController() {
  // The commentary ends with the screen; the time listened is still recorded.
  if (player_) player_->close();
  // Clearing the delegate and invalidating the timer keep callbacks that capture this from
  // reaching a destroyed controller.
  if (map_) map_->setDelegate(nullptr);
  if (sessionListTimer_) sessionListTimer_->invalidate();
}

void WDRNavMapViewController::viewDidLoad() {
  auto root = view();
  const double width = root->bounds().width();
  const double height = root->bounds().height();

  map_ = std::make_shared<ui::MapView>(root->bounds());
  map_->setAutoresizingMask(ui::kFlexibleWidth | ui::kFlexibleHeight);
  map_->setDelegate(this);
  // A long press drops the search pin at the pressed point (pressAt).
  map_->setLongPressAtHandler([this](ui::Point local) { pressAt(local); });
  // Overlapping markers are grouped only below every level the tab centres at.
  map_->setGroupingMaxZoom(static_cast<int>(style::kBackFromListZoom) - 1);
  // The provider's logo stands clear of the bottom strip and the tab bar.
  map_->setLogoLift(style::kLogoLift);
  root->addSubview(map_);

  // The search bar and, below it, the type buttons (gathered in code order);
  // the filter button fades both in and out.
  searchBar_ = std::make_shared<ui::SearchBar>(ui::Rect(0, 0, width, style::kSearchBarHeight));
  searchBar_->setAutoresizingMask(ui::kFlexibleWidth);
  searchBar_->setPlaceholder(style::kSearchPlaceholder);
  searchBar_->setDelegate(this);
  root->addSubview(searchBar_);
  auto typeBar =
      std::make_shared<ui::View>(ui::Rect(0, style::kSearchBarHeight, width, style::kTypeBarHeight));
  typeBar->setBackgroundColor(ui::Color{1, 1, 1, 0.85});
  typeBar_ = typeBar;
  // The buttons share the width equally; for example, 5 types on a 375-point screen make each
  // button 75 points wide, placed at i×75.
  const double buttonWidth = width / std::size(kHotspotTypeButtons);
  for (std::size_t i = 0; i < std::size(kHotspotTypeButtons); ++i) {
    const auto& type = kHotspotTypeButtons[i];
    auto button = std::make_shared<ui::Button>(ui::Rect(i * buttonWidth, 2, buttonWidth, 40));
    button->setImage(ui::Image::named(type.image));
    button->setImage(ui::Image::named(type.selectedImage), ui::ControlState::Selected);
    button->setAccessibilityLabel(type.accessibilityName);
    // The tag carries the hotspot type code that selectedTypeCodes, openList and localSearch read
    // back.
    button->setTag(type.code);
    button->addTarget(ui::ControlEvent::TouchUpInside, [this](ui::Control& control) {
      // A toggle waits for the running local search.
      if (local_.busy()) return;
      // The button flips before the search reads the selections, so the search sees the new state.
      control.setSelected(!control.selected());
      localSearch();
    });
    typeBar->addSubview(button);
    typeButtons_.push_back(button);
  }
  root->addSubview(typeBar);
  // Sets the map's covered top from filterBarsShown_ as it stands before any toggle.
  updateCoveredTop();

  // The ticker sits directly under the two bars; startTicker feeds it.
  ticker_ = std::make_shared<SpecMesTicker>(
      ui::Rect(0, style::kSearchBarHeight + style::kTypeBarHeight, width, SpecMesTicker::kHeight), lifetime_);
  ticker_->setAutoresizingMask(ui::kFlexibleWidth);
  ticker_->onOpen = [this](const WDRSpecMes& message) { openSpecMes(message.id); };
  root->addSubview(ticker_);

  locationButton_ = std::make_shared<ui::Button>(style::kLocationButton);
  locationButton_->setImage(ui::Image::named(style::kLocationImage));
  locationButton_->setAccessibilityLabel("定位");
  locationButton_->addTarget(ui::ControlEvent::TouchUpInside, [this](ui::Control&) {
    // The flag makes the next converted position recentre the map at the tab zoom
    // (positionConverted); stopping and restarting asks the manager for updates afresh.
    isRefreshed_ = true;
    if (locationManager_) {
      locationManager_->stopUpdatingLocation();
      locationManager_->startUpdatingLocation();
    }
  });
  root->addSubview(locationButton_);

  headingButton_ = std::make_shared<ui::Button>(style::kHeadingButton);
  headingButton_->setImage(ui::Image::named(style::kHeadingImage));
  headingButton_->setAccessibilityLabel("方向");
  headingButton_->addTarget(ui::ControlEvent::TouchUpInside, [this](ui::Control&) { toggleHeading(); });
  root->addSubview(headingButton_);

  // Bottom strip: the hint and "更多热点".
  auto strip = std::make_shared<ui::View>(
      ui::Rect(0, height - style::kTabBarHeight - style::kStripHeight, width, style::kStripHeight));
  strip->setAutoresizingMask(ui::kFlexibleWidth | ui::kFlexibleTopMargin);
  strip->setBackgroundColor(ui::Color{0, 0, 0, 0.6});
  auto hint = std::make_shared<ui::Label>(ui::Rect(10, 5, 210, 30));
  hint->setText(style::kPressHint);
  hint->setFont(ui::Font::system(14));
  hint->setTextColor(ui::Color{1, 1, 1, 1});
  strip->addSubview(hint);
  auto more = std::make_shared<ui::Button>(style::kMoreButton);
  more->setTitle(style::kMoreHotspots);
  more->setTitleFont(ui::Font::system(14));
  more->addTarget(ui::ControlEvent::TouchUpInside, [this](ui::Control&) {
    // Each press asks for one more page: the request count is pageCounter_ × kPageSize, so the
    // second press asks for twice the page size.
    ++pageCounter_;
    ui::showWaitView(style::kWaitText);
    // The pin is used only when it exists and is not at exactly 0,0; otherwise the search centres
    // on currentCoordinate_.
    searchNearestHotspots(pin_ && (pin_->coordinate.latitude != 0 || pin_->coordinate.longitude != 0));
  });
  strip->addSubview(more);
  root->addSubview(strip);

  player_ = std::make_shared<AudioPlayerBar>(
      ui::Rect(0, height - style::kTabBarHeight - style::kStripHeight - AudioPlayerBar::kHeight, width,
               AudioPlayerBar::kHeight),
      lifetime_);
  player_->setAutoresizingMask(ui::kFlexibleWidth | ui::kFlexibleTopMargin);
  // Every close goes through playbackClosed, which slides the map back, may mark the hotspot heard
  // and records a positive listening time.
  player_->onClosed = [this](double listened) { playbackClosed(listened); };
  // The player put away to its slim progress bar gives the map its place back.
  player_->onShownWholeChanged = [this](bool whole) { slideMap(whole); };
  root->addSubview(player_);

  // Navigation bar: auto-guide switch, map type, and (once shown) the list
  // and filter buttons.
  autoPlayButton_ = std::make_shared<ui::Button>(style::kAutoPlayButton);
  autoPlayButton_->setAccessibilityLabel("自动讲解");
  autoPlayButton_->addTarget(ui::ControlEvent::TouchUpInside, [this](ui::Control&) { toggleAutoPlay(); });
  navigationItem().setLeftBarButtonItem(ui::BarButtonItem::withView(autoPlayButton_));
  segment_ = std::make_shared<ui::SegmentedControl>(
      std::vector<std::string>{style::kStandardSegment, style::kSatelliteSegment});
  segment_->setFrame(style::kSegmentFrame);
  // Index 0 is the standard map; setMapType treats index 1 as satellite and any other index as
  // standard.
  segment_->setSelectedSegmentIndex(0);
  segment_->setTintColor(WDRSysConfig::getWDRGreen());
  segment_->addTarget(ui::ControlEvent::ValueChanged,
                      [this](ui::Control&) { setMapType(segment_->selectedSegmentIndex()); });
  navigationItem().setTitleView(segment_);
  // Built here, but put on the navigation bar only in viewDidAppear.
  barButtons_ = std::make_shared<ui::View>(style::kBarButtons);
  auto list = std::make_shared<ui::Button>(ui::Rect(0, 0, 36, 30));
  list->setImage(ui::Image::named(style::kListImage));
  list->setAccessibilityLabel("列表");
  list->addTarget(ui::ControlEvent::TouchUpInside, [this](ui::Control&) { openList(); });
  barButtons_->addSubview(list);
  auto filter = std::make_shared<ui::Button>(ui::Rect(40, 0, 36, 30));
  filter->setImage(ui::Image::named(style::kFilterImage));
  filter->setAccessibilityLabel("筛选");
  filter->addTarget(ui::ControlEvent::TouchUpInside, [this](ui::Control&) { toggleFilterBars(); });
  barButtons_->addSubview(filter);

  // Remembered so that viewWillAppear can detect a change of city.
  if (auto city = app_.services<MapServices>().currentCity()) curCityId_ = city->cityId;
  map_->setShowsUserLocation(true);
  // This controller is the manager's delegate; the onEnd action registered on lifetime_ clears
  // that delegate and stops location and heading updates.
  locationManager_ = WDRSysConfig::getElecLocationManager(this);
  locationManager_->startUpdatingLocation();
  lifetime_.onEnd([manager = locationManager_] {
    manager->setDelegate(nullptr);
    manager->stopUpdatingLocation();
    manager->stopUpdatingHeading();
  });
}

void WDRNavMapViewController::viewWillAppear(bool) {
  setTitle("");
  auto city = app_.services<MapServices>().currentCity();
  const std::int32_t cityId = city ? city->cityId : 0;
  // A change of city cancels a pending return from the list, so the screen loads afresh.
  if (cityId != curCityId_) {
    islist_ = false;
    curCityId_ = cityId;
  }
  // Lets the ticker start once more during this showing.
  tickerStarted_ = false;
  updateAutoPlayButton();
  // A return from the list keeps its hotspots and only recentres at the back-from-list zoom; any
  // other appearance resets the type buttons for the hour of day and reloads everything.
  if (!islist_) {
    selectTypes(defaultTypeSelectionForHour(app_.services<MapServices>().hourOfDay()));
    ui::showWaitView(style::kWaitText);
    loadInitialData();
  } else {
    // The flag is used up here, so the next appearance reloads unless the list is opened again.
    islist_ = false;
    centerOnFirstHotspot(style::kBackFromListZoom);
    drawMarkers();
  }
}

void WDRNavMapViewController::viewDidAppear(bool) {
  navigationItem().setRightBarButtonItem(ui::BarButtonItem::withView(barButtons_));
}

void WDRNavMapViewController::toggleFilterBars() {
  filterBarsShown_ = !filterBarsShown_;
  // Captured by value, so the completion can compare it with the toggle that came last.
  const bool shown = filterBarsShown_;
  updateCoveredTop();
  if (shown) {
    // The bars are unhidden before a fade-in so it is visible; hiding waits until a fade-out has
    // finished.
    searchBar_->setHidden(false);
    typeBar_->setHidden(false);
  } else {
    // Dismisses the keyboard while the bars fade out.
    searchBar_->resignFirstResponder();
  }
  ui::Animator::current().animate(
      style::kFilterFade,
      [bars = std::vector{std::shared_ptr<ui::View>(searchBar_), typeBar_}, shown] {
        for (const auto& bar : bars)
          bar->setAlpha(shown ? 1.0 : 0.0);
      },
      [this, shown](bool) {
        // A later toggle decides; a bar faded out takes no touches.
        if (shown != filterBarsShown_ || shown) return;
        searchBar_->setHidden(true);
        typeBar_->setHidden(true);
      });
}

void WDRNavMapViewController::openList() {
  HotspotListArguments args;
  args.opener = this;
  // The list gets a copy of the current hotspots, the search text and the selected type codes as
  // strings.
  args.hotspots = hotspots_;
  args.searchText = searchBar_->text();
  for (const auto& button : typeButtons_)
    if (button->selected()) args.tags.push_back(std::to_string(button->tag()));
  // Marks the next viewWillAppear as a return from the list, which keeps hotspots_ instead of
  // reloading.
  islist_ = true;
  navigationItem().setBackBarButtonItem(ui::BarButtonItem::withTitle(style::kListBackTitle, nullptr));
  push(app_.registry().make(screens::kHotspotList, args));
}

void WDRNavMapViewController::push(std::shared_ptr<ui::ViewController> screen) {
  auto* nav = navigationController();
  // Nothing is pushed without a navigation controller, or when the registry returns no screen.
  if (!nav || !screen) return;
  // Screens opened from the map tab take the whole height: the tab bar hides
  // while one of them is on top.
  screen->hidesBottomBarWhenPushed = true;
  nav->pushViewController(std::move(screen), true);
}

void WDRNavMapViewController::textDidChange(ui::SearchBar&, const std::string& text) {
  // Clearing the text does not search; the search button still does.
  if (!text.empty()) localSearch();
}

void WDRNavMapViewController::searchButtonClicked(ui::SearchBar& bar) {
  bar.resignFirstResponder();
  localSearch();
}

// The ticker shows the special messages near the traveller, once per showing
// of the screen.
void WDRNavMapViewController::startTicker() {
  std::vector<WDRSpecMes> near;
  // Runs at most once per showing, and only once both the messages and a stored session position
  // exist; distances are measured from currentCoordinate_.
  if (tickerStarted_ || !specs_ || !WDRPositionSession::coordinate()) return;
  for (const auto& message : *specs_)
    if (distanceBetween({message.latitude, message.longitude}, currentCoordinate_) < style::kTickerRadius)
      near.push_back(message);
  tickerStarted_ = true;
  ticker_->start(std::move(near));
}

void WDRNavMapViewController::openSpecMes(std::int32_t messageId) {
  auto fetch = app_.services<MapServices>().specialMessage;
  // Only the service function and the identifier go to the worker; a failed fetch only shows a
  // suggestion.
  specMes_.run([fetch, messageId] { return fetch(messageId); },
               [this](std::optional<WDRSpecMes> message) {
                 if (!message) {
                   ui::showSuggestion(style::kSpecMesFailed);
                   return;
                 }
                 SpecMesArguments args;
                 args.opener = this;
                 args.specMes = std::move(message);
                 push(app_.registry().make(screens::kSpecMesInfo, args));
               });
}

// ---------------------------------------------------------------- data

void WDRNavMapViewController::loadInitialData() {
  auto services = app_.services<MapServices>();
  // A new load makes the session list due again and forgets any earlier search answer.
  sessionListDue_ = true;
  searchAnswered_ = false;
  initial_.run(
      [services] {
        InitialData result;
        auto city = services.currentCity();
        if (city) result.specs = services.specialMessages(city->cityId).value_or(std::vector<WDRSpecMes>{});
        const auto stored = WDRPositionSession::coordinate();
        const auto locatedIn = WDRPositionSession::locationCity();
        // The coordinate is chosen in this order: the stored session position when it was located
        // in the current city (pinyin compared upper-cased), then the city's own coordinate, then
        // a geocode of the city name if that is unusable, and finally the stored position whatever
        // its city.
        Coordinate at;
        if (city && stored && locatedIn && *locatedIn == upper(city->pinyin.value_or(""))) {
          at = coordinateOf(*stored);
        } else if (city) {
          at = {city->latitude, city->longitude};
        }
        if (!isUsableCoordinate(at) && city) at = services.geocode(city->pinyin.value_or(""));
        if (!isUsableCoordinate(at) && stored) at = coordinateOf(*stored);
        result.at = at;
        return result;
      },
      [this](InitialData result) {
        specs_ = std::move(result.specs);
        currentCoordinate_ = result.at;
        // The first search of a load never uses the pin.
        searchNearestHotspots(false);
        // A search that answers at once makes the session's list needless
        // here; a slow one (the server far away) has it stand in meanwhile.
        if (sessionListTimer_) sessionListTimer_->invalidate();
        // The timer does not repeat: after kSessionListWait the session list is loaded only if no
        // search has answered yet.
        sessionListTimer_ = ui::Timer::scheduled(style::kSessionListWait, false, [this](ui::Timer&) {
          if (!searchAnswered_) loadSessionList();
        });
      },
      [this] {
        // If the initial load fails, the wait view goes and the session list is shown directly; no
        // nearby search runs.
        ui::removeWaitView();
        loadSessionList();
      });
}

void WDRNavMapViewController::loadSessionList() {
  // sessionListDue_ limits this to once per load, however many of the timer, a failed search and a
  // failed load call it.
  if (!sessionListDue_) return;
  sessionListDue_ = false;
  // The session's hotspot list (all of a big city's, read from the store at
  // first) stands in for the nearby hotspots while no search has answered:
  // read on its own worker when the search failed or is slow, never alongside
  // a search about to answer, whose first markers it would take the processor
  // from (on a big city it outlasts them many times).
  auto services = app_.services<MapServices>();
  sessionList_.run([services] { return services.sessionHotspots(); },
                   [this](std::vector<WDRHotspot> hotspots) {
                     // A search that answered while the list was being read wins, and its hotspots
                     // are not replaced.
                     if (!searchAnswered_) hotspots_ = std::move(hotspots);
                   });
}

// Joins the selected type codes in button order; for example, tags 1 and 3 selected give "1,3",
// and no selection gives an empty string.
std::string WDRNavMapViewController::selectedTypeCodes() const {
  std::string codes;
  for (const auto& button : typeButtons_) {
    if (!button->selected()) continue;
    if (!codes.empty()) codes += ",";
    codes += std::to_string(button->tag());
  }
  return codes;
}

void WDRNavMapViewController::selectTypes(const std::vector<bool>& selection) {
  // Extra entries on either side are ignored; buttons beyond the end of the selection keep their
  // state.
  for (std::size_t i = 0; i < typeButtons_.size() && i < selection.size(); ++i)
    typeButtons_[i]->setSelected(selection[i]);
}

void WDRNavMapViewController::searchNearestHotspots(bool withPin) {
  // With a pin, its map pair is converted by marsToEarth before the server is asked, and a failure
  // only removes the wait view; the path without a pin sends currentCoordinate_ unchanged.
  if (withPin && pin_) {
    platform::Location pinned;
    pinned.latitude = pin_->coordinate.latitude;
    pinned.longitude = pin_->coordinate.longitude;
    auto services = app_.services<MapServices>();
    const std::string types = selectedTypeCodes();
    // The count grows with the pages: pageCounter_ 3 with a page size of N asks for 3N hotspots.
    const int count = pageCounter_ * style::kPageSize;
    nearby_.run(
        [services, pinned, types, count] {
          const auto world = services.marsToEarth(pinned);
          return services.nearbyHotspots(world.latitude, world.longitude, types, count);
        },
        [this](std::optional<std::vector<WDRHotspot>> found) { showFound(std::move(found)); },
        [] { ui::removeWaitView(); });
    return;
  }
  searchAround(currentCoordinate_.latitude, currentCoordinate_.longitude);
}

void WDRNavMapViewController::searchAround(double latitude, double longitude) {
  auto nearby = app_.services<MapServices>().nearbyHotspots;
  const std::string types = selectedTypeCodes();
  const int count = pageCounter_ * style::kPageSize;
  // Everything is captured by value, so the worker works on a snapshot of the selection and the
  // position.
  nearby_.run(
      [nearby, latitude, longitude, types, count] { return nearby(latitude, longitude, types, count); },
      [this](std::optional<std::vector<WDRHotspot>> found) { showFound(std::move(found)); },
      [this] {
        // A failed call lets the session list stand in, as an empty answer in showFound does.
        ui::removeWaitView();
        loadSessionList();
      });
}

void WDRNavMapViewController::showFound(std::optional<std::vector<WDRHotspot>> found) {
  ui::removeWaitView();
  if (!found) {
    // What is on the map stays; the traveller learns why nothing changed.
    ui::showSuggestion(style::kNearbyFailed);
    // A failed search lets the session list stand in, if it is still due.
    loadSessionList();
    return;
  }
  hotspots_ = std::move(*found);
  // Marks that a search has answered, so the timer and a late session list leave hotspots_ alone.
  searchAnswered_ = true;
  if (firstSearch_) {
    firstSearch_ = false;
    // Only the first answer can switch this city to satellite; later answers leave the map type
    // alone.
    if (curCityId_ == style::kSatelliteCityId) {
      segment_->setSelectedSegmentIndex(1);
      mapType_ = kMapTypeSatellite;
      map_->setMapType(ui::MapType::Satellite);
      drawMarkers();
      // Centres on the traveller, not on the first hotspot, at the satellite zoom.
      centerOn(currentCoordinate_, style::kSatelliteCityZoom);
      return;
    }
  }
  // An empty answer keeps the current region and only clears the markers.
  if (!hotspots_.empty()) centerOnFirstHotspot(style::kTabZoom);
  drawMarkers();
}

void WDRNavMapViewController::localSearch() {
  // A local search always restarts at the first page and empties the list before the worker
  // answers.
  pageCounter_ = 1;
  hotspots_.clear();
  auto services = app_.services<MapServices>();
  std::vector<int> codes;
  for (const auto& button : typeButtons_)
    if (button->selected()) codes.push_back(button->tag());
  const Coordinate at = currentCoordinate_;
  const std::size_t keep = static_cast<std::size_t>(pageCounter_ * style::kPageSize);
  const std::string text = searchBar_->text();
  local_.run(
      [services, codes, at, keep, text] {
        std::vector<WDRHotspot> kept;
        // The session hotspots are sorted by distance from the position at call time, then
        // filtered by selected type and by name substring; at most one page is kept. With no type
        // selected, nothing matches.
        for (auto& hotspot : sortByDistance(services.sessionHotspots(), at)) {
          if (std::find(codes.begin(), codes.end(), hotspot.hotspotTypeId) == codes.end()) continue;
          // The text match is a case-sensitive byte substring test; a hotspot without a name
          // matches only empty text.
          if (!text.empty() && hotspot.hotspotName.value_or("").find(text) == std::string::npos) continue;
          kept.push_back(std::move(hotspot));
          if (kept.size() == keep) break;
        }
        return kept;
      },
      [this](std::vector<WDRHotspot> kept) {
        ui::removeWaitView();
        hotspots_ = std::move(kept);
        searchAnswered_ = true;
        // Centres on the first hotspot with a centrable pair; an empty result leaves the map where
        // it is.
        centerOnFirstHotspot(style::kTabZoom);
        drawMarkers();
      });
}

// ---------------------------------------------------------------- map

Coordinate WDRNavMapViewController::pairOf(const WDRHotspot& hotspot) const {
  // The pair depends on the selected map type, so the markers are redrawn whenever mapType_
  // changes.
  return coordinateForMapType(hotspot, mapType_);
}

void WDRNavMapViewController::centerOn(const Coordinate& center, unsigned zoom, bool animated) {
  const auto bounds = map_->bounds();
  // MapZoom turns the zoom level and the map's size in points into a span around the centre.
  const MapRegion region =
      MapZoom::setCenterCoordinate(center, zoom, MapScreenSize{bounds.width(), bounds.height()});
  map_->setRegion(ui::CoordinateRegion{{region.center.latitude, region.center.longitude},
                                       {region.span.latitudeDelta, region.span.longitudeDelta}},
                  animated);
}

void WDRNavMapViewController::centerOnFirstHotspot(unsigned zoom) {
  // Hotspots whose pair cannot be centred on are skipped; if none can, the map does not move.
  for (const auto& hotspot : hotspots_) {
    const Coordinate pair = pairOf(hotspot);
    if (isCenterableCoordinate(pair)) {
      centerOn(pair, zoom);
      return;
    }
  }
}

void WDRNavMapViewController::drawMarkers() {
  // Every annotation except the pin is removed, so the pin survives redraws; callout_ is reset
  // because its annotation is among those removed.
  std::vector<std::shared_ptr<ui::Annotation>> old;
  for (const auto& annotation : map_->annotations())
    if (annotation != pin_) old.push_back(annotation);
  callout_.reset();
  map_->removeAnnotations(old);
  std::vector<std::shared_ptr<ui::Annotation>> markers;
  for (const auto& hotspot : hotspots_) {
    const Coordinate pair = pairOf(hotspot);
    // Markers at undrawable pairs are left off the map but stay in hotspots_ for the list.
    if (!isDrawableMarkerCoordinate(pair)) continue;
    auto marker = std::make_shared<HotspotAnnotation>();
    marker->coordinate = {pair.latitude, pair.longitude};
    marker->title = hotspot.hotspotName.value_or("");
    // Each marker gets its own shared copy of the hotspot for its bubble.
    marker->hotspot = std::make_shared<const WDRHotspot>(hotspot);
    markers.push_back(marker);
  }
  map_->addAnnotations(markers);
}

void WDRNavMapViewController::pressAt(ui::Point local) {
  // An open bubble is closed first.
  if (callout_) {
    map_->removeAnnotation(callout_);
    callout_.reset();
  }
  const ui::Coordinate at = map_->convertPointToCoordinate(local);
  // The values are truncated toward zero, so longitudes up to 180.999… and latitudes up to 90.999…
  // pass; for example, 181.2 truncates to 181 and is refused.
  if (std::abs(std::trunc(at.longitude)) > 180 || std::abs(std::trunc(at.latitude)) >= 91) {
    alert(style::kInvalidPosition);
    return;
  }
  // A pressed point starts over at the first page.
  pageCounter_ = 1;
  placePin({at.latitude, at.longitude});
  // After kPinDelay the map recentres on the pin at the zoom last computed in regionDidChange; if
  // the pin is gone by then, nothing happens.
  lifetime_.after(style::kPinDelay, [this] {
    if (!pin_) return;
    centerOn({pin_->coordinate.latitude, pin_->coordinate.longitude}, static_cast<unsigned>(currentZoom_),
             true);
    ui::showWaitView(style::kWaitText);
    // The pressed point is asked for as it is, without conversion.
    searchAround(pin_->coordinate.latitude, pin_->coordinate.longitude);
  });
}

void WDRNavMapViewController::placePin(const Coordinate& coordinate) {
  // Only one pin exists at a time, and it is never merged into a group of markers.
  if (pin_) map_->removeAnnotation(pin_);
  pin_ = std::make_shared<ui::Annotation>();
  pin_->title = style::kPinTitle;
  pin_->groupable = false;
  pin_->coordinate = {coordinate.latitude, coordinate.longitude};
  map_->addAnnotation(pin_);
}

void WDRNavMapViewController::setMapType(int type) {
  // Any index other than 1 gives the standard map.
  mapType_ = type == 1 ? kMapTypeSatellite : kMapTypeStandard;
  map_->setMapType(mapType_ == kMapTypeSatellite ? ui::MapType::Satellite : ui::MapType::Standard);
  drawMarkers();
}

void WDRNavMapViewController::toggleHeading() {
  headingMode_ = !headingMode_;
  if (headingMode_) {
    headingButton_->setImage(ui::Image::named(style::kHeadingSelectedImage));
    headingImage_ = std::make_shared<ui::ImageView>(ui::Rect(0, 0, 60, 60));
    headingImage_->setImage(ui::Image::named(style::kHeadingOverlayImage));
    // The overlay is centred on the map view when heading mode starts.
    headingImage_->setCenter(map_->center());
    view()->addSubview(headingImage_);
    // The first heading after switching on rotates the map with an animation; later headings
    // rotate it at once (didUpdateHeading).
    firstHeading_ = true;
    locationManager_->startUpdatingLocation();
    locationManager_->startUpdatingHeading();
    ui::showSuggestion(style::kHeadingHint);
  } else {
    if (headingImage_) headingImage_->removeFromSuperview();
    headingImage_.reset();
    headingButton_->setImage(ui::Image::named(style::kHeadingImage));
    // Location updates keep running; only heading updates stop, and the map turns back to rotation
    // 0.
    locationManager_->stopUpdatingHeading();
    ui::Animator::current().animate(0.25, [map = map_] { map->setRotation(0); });
  }
}

void WDRNavMapViewController::openHotspot(std::int32_t hotspotId) {
  navigationItem().setBackBarButtonItem(ui::BarButtonItem::withTitle("返回", nullptr));
  ui::showWaitView(style::kWaitText);
  auto byId = app_.services<MapServices>().hotspotById;
  opening_.run([byId, hotspotId] { return byId(hotspotId); },
               [this](std::optional<WDRHotspot> hotspot) {
                 ui::removeWaitView();
                 // Only a hotspot whose isDownload equals 1 opens its detail; a hotspot that could
                 // not be fetched gets the same alert.
                 if (!hotspot || hotspot->isDownload != 1) {
                   alert(style::kNotDownloaded);
                   return;
                 }
                 HotspotArguments args;
                 args.opener = this;
                 args.hotspot = std::move(*hotspot);
                 push(app_.registry().make(screens::kHotspotsInfo, args));
               },
               [] { ui::removeWaitView(); });
}

// ---------------------------------------------------------------- map delegate

std::shared_ptr<ui::AnnotationView> WDRNavMapViewController::viewForAnnotation(
    ui::MapView& map, const std::shared_ptr<ui::Annotation>& annotation) {
  // A hotspot annotation with callout set is the bubble, which can open or play that hotspot;
  // other hotspot annotations get their marker view, the pin gets a draggable purple pin, and
  // anything else gets nullptr.
  auto hotspot = std::dynamic_pointer_cast<HotspotAnnotation>(annotation);
  if (hotspot && hotspot->callout) {
    HotspotCalloutView::Look look;
    look.width = 0;
    look.playButton = true;
    look.nameAfterBracket = true;
    auto bubble = std::make_shared<HotspotCalloutView>(hotspot, look);
    bubble->onOpen = [this](const WDRHotspot& h) { openHotspot(h.hotspotId); };
    // Playing from the bubble calls playerInit directly, so lastPlayerHotspotId_, which the guide
    // uses, does not change.
    bubble->onPlay = [this](const WDRHotspot& h) { playerInit(h); };
    return bubble;
  }
  if (hotspot) return HotspotMarkerView::forAnnotation(map, hotspot);
  if (annotation == pin_) {
    auto pin = std::make_shared<ui::AnnotationView>(annotation, "Pin");
    pin->isPin = true;
    pin->draggable = true;
    pin->setBackgroundColor(ui::Color{0.5, 0.0, 0.5, 1});
    return pin;
  }
  return nullptr;
}

void WDRNavMapViewController::regionDidChange(ui::MapView& map, bool) {
  // The zoom level derived from the shown span and the map's width is kept for recentring on the
  // pin.
  currentZoom_ = MapZoom::getZoomLevel(
      MapSpan{map.region().span.latitudeDelta, map.region().span.longitudeDelta}, map.bounds().width());
}

void WDRNavMapViewController::didSelectAnnotationView(ui::MapView& map, ui::AnnotationView& view) {
  HotspotCalloutView::selectMarker(map, view, callout_);
}

void WDRNavMapViewController::didDeselectAnnotationView(ui::MapView& map, ui::AnnotationView& view) {
  HotspotCalloutView::deselectMarker(map, view, callout_);
}

void WDRNavMapViewController::didEndDraggingAnnotationView(ui::MapView&, ui::AnnotationView& view) {
  // Only a dragged pin starts a search; after kPinDelay the map recentres and searches with the
  // pin's converted pair.
  if (view.annotation() != pin_) return;
  lifetime_.after(style::kPinDelay, [this] {
    if (!pin_) return;
    centerOn({pin_->coordinate.latitude, pin_->coordinate.longitude}, static_cast<unsigned>(currentZoom_),
             true);
    ui::showWaitView(style::kWaitText);
    searchNearestHotspots(true);
  });
}

// ---------------------------------------------------------------- position and guide

void WDRNavMapViewController::didUpdateToLocation(platform::LocationManager&,
                                                  const platform::Location& delivered,
                                                  const std::optional<platform::Location>&) {
  // One conversion at a time, the newest waiting position next: positions
  // coming faster than the guide server answers still reach the guide.
  position_.deliver(delivered);
}

void WDRNavMapViewController::positionConverted(const platform::Location& delivered,
                                                const platform::Location& converted) {
  // Receives each fix together with its converted pair; the converted one becomes
  // currentCoordinate_, which searches and the ticker use.
  currentCoordinate_ = coordinateOf(converted);
  // The markers of the street map stand at their shifted pairs: the dot of
  // the traveller's position is shifted with them.
  map_->setUserLocationShift({delivered.latitude, delivered.longitude},
                             {currentCoordinate_.latitude, currentCoordinate_.longitude});
  // A press of the location button recentres on this one fix only.
  if (isRefreshed_) {
    isRefreshed_ = false;
    centerOn(currentCoordinate_, style::kTabZoom);
  }
  if (firstUpdate_) {
    firstUpdate_ = false;
    // On the first fix only: with no session position, the kLocationOff alert is shown and nothing
    // else happens for this fix.
    if (!WDRPositionSession::coordinate()) {
      alert(style::kLocationOff);
      return;
    }
  }
  // The ticker is tried on every fix but starts at most once per showing.
  startTicker();
  // The guide speaks about the city the traveller is in; its candidates are
  // chosen again when he reaches another one.
  const std::string locatedIn = lower(WDRPositionSession::locationCity().value_or(""));
  // The located city is compared lower-cased. A change, including the very first fix, chooses new
  // candidates, and that choice runs the guide itself when it arrives.
  if (!candidatesCity_ || *candidatesCity_ != locatedIn) {
    chooseCandidates();
    return;
  }
  // The guide does not run until candidates have arrived.
  if (!secondSpots_.empty()) runGuide();
}

void WDRNavMapViewController::chooseCandidates() {
  const std::string locatedIn = lower(WDRPositionSession::locationCity().value_or(""));
  candidatesCity_ = locatedIn;
  // The old city's candidates are dropped at once, so no fix runs the guide on them while the new
  // ones load.
  secondSpots_.clear();
  // A visit of another city: what was heard in the last one may be heard here.
  guide_.newVisit();
  auto services = app_.services<MapServices>();
  auto city = services.currentCity();
  // Without a recognised city (no geocoder answer, offline) the traveller is
  // taken to be in the current city, so the guide still speaks there.
  const bool inCurrentCity = city && (locatedIn.empty() || lower(city->pinyin.value_or("")) == locatedIn);
  // With no current city and no located city there is nothing to choose from.
  if (!inCurrentCity && locatedIn.empty()) return;
  // The session's hotspots of the current city (which may have to be fetched
  // from the server) or, for another city or a current city whose package is
  // not installed yet, its hotspots from the store refreshed from the server:
  // all off the interface thread.
  const std::optional<std::int32_t> currentId = inCurrentCity ? std::optional(city->cityId) : std::nullopt;
  candidates_.run(
      [services, locatedIn, currentId] {
        // For the current city the session list is used when it is not empty, otherwise that
        // city's hotspots by identifier; another city is looked up locally by name, and an unknown
        // city gives no candidates.
        if (currentId) {
          auto session = services.sessionHotspots();
          if (!session.empty()) return session;
          return services.hotspotsByCity(*currentId);
        }
        auto local = services.localCity(locatedIn);
        return local ? services.hotspotsByCity(local->cityId) : std::vector<WDRHotspot>{};
      },
      [this](std::vector<WDRHotspot> spots) {
        // The arrival of candidates runs the guide at once with the latest position, without
        // waiting for the next fix.
        secondSpots_ = std::move(spots);
        runGuide();
      });
}

void WDRNavMapViewController::runGuide() {
  // With autoplay off the guide does not run, and guide_ sees none of these fixes.
  if (!autoPlayOn() || secondSpots_.empty()) return;
  // The guide reads the session's world position, not the converted pair that the map shows.
  const auto world = WDRPositionSession::noExcursionCoordinate();
  if (!world) return;
  platform::log().info("guide at {:.5f},{:.5f}: {} candidates", world->latitude, world->longitude,
                       secondSpots_.size());
  const auto mode = travelMode();
  // The travel mode is read on every run, so a change of mode applies at the next fix. isActive()
  // keeps a new commentary from starting while one plays, and lastPlayerHotspotId_ keeps the one
  // just started from being chosen again.
  const AudioGuideStep step = guide_.update(
      secondSpots_, *world, platform::ctx().clock->now(), WDRAudioGuide::radiiForTravelMode(mode),
      WDRAudioGuide::motionForTravelMode(mode), player_->isActive(), lastPlayerHotspotId_);
  for (std::size_t index : step.preDownload)
    preDownload(secondSpots_[index]);
  if (step.play) {
    const WDRHotspot chosen = secondSpots_[*step.play];
    // Remembered before playback, so later runs skip this hotspot even if its download fails.
    lastPlayerHotspotId_ = chosen.hotspotId;
    playerInit(chosen);
  }
}

void WDRNavMapViewController::preDownload(const WDRHotspot& hotspot) {
  const auto file = WDRSysConfig::getAudioFilePath(hotspot.audioPath.value_or(""));
  // Skipped when the path cannot be formed, when keepCommentary accepts the file, or when a fetch
  // of that file is already running; preDownloads_ holds one work per file.
  if (!file || keepCommentary(*file) || preDownloads_.count(*file)) return;
  ensureAudioFolder();
  auto work = std::make_shared<BackgroundWork>(lifetime_);
  preDownloads_[*file] = work;
  auto download = app_.services<MapServices>().downloadFile;
  const std::string url = WDRSysConfig::getWebSite().value_or("") + *hotspot.audioPath;
  const std::string path = *file;
  // Whatever the outcome, the entry is dropped; the result starts playback only when playerInit is
  // waiting for this very file, and then under the awaited name.
  auto finished = [this, path](const CommentaryFetch& fetched) {
    preDownloads_.erase(path);
    if (awaitedFile_ != path) return;
    awaitedFile_.clear();
    startPlayback(path, awaitedName_, fetched);
  };
  // A failed work is reported as an unsuccessful fetch.
  work->run([download, url, path] { return download(url, path, nullptr); }, finished,
            [finished] { finished(false); });
}

void WDRNavMapViewController::playerInit(const WDRHotspot& hotspot) {
  if (!hotspot.audioPath || hotspot.audioPath->empty()) return;
  // Starting any commentary first closes the player and cancels a direct download that is still
  // running.
  player_->close();
  audio_.cancel();
  // Set only after close(), so a close handler reading currentAudioHotspotId_ sees the previous
  // hotspot, not this one.
  currentAudioHotspotId_ = hotspot.hotspotId;
  audioStarted_ = false;
  const std::string name = hotspot.hotspotName.value_or("");
  const auto file = WDRSysConfig::getAudioFilePath(*hotspot.audioPath);
  if (!file) return;
  // Drops any earlier wait on a guide fetch, so a finished pre-download cannot start a commentary
  // that has been replaced.
  awaitedFile_.clear();
  // A file that keepCommentary accepts plays at once, without downloading.
  if (keepCommentary(*file)) {
    startPlayback(*file, name, true);
    return;
  }
  player_->showDownloading(name);
  const std::string path = *file;
  if (preDownloads_.count(path)) {
    // The guide is already fetching this file (into the same ".tmp"): its
    // end starts the playback.
    awaitedFile_ = path;
    awaitedName_ = name;
    return;
  }
  ensureAudioFolder();
  auto download = app_.services<MapServices>().downloadFile;
  const std::string url = WDRSysConfig::getWebSite().value_or("") + *hotspot.audioPath;
  auto progress = AudioPlayerBar::progressFromWorker(player_, lifetime_);

  // Both outcomes go to startPlayback, which shows the failure text when the fetch failed.
  audio_.run([download, url, path, progress] { return download(url, path, progress); },
             [this, path, name](const CommentaryFetch& fetched) { startPlayback(path, name, fetched); },
             [this, path, name] { startPlayback(path, name, false); });
}

void WDRNavMapViewController::startPlayback(const std::string& path, const std::string& name,
                                            const CommentaryFetch& fetched) {
  // A fetch reported as successful but with no file on disk also counts as failed.
  if (!fetched || !std::filesystem::exists(path)) {
    player_->close();
    ui::showSuggestion(download_notice::failureText(fetched.failure, style::kAudioFailed));
    return;
  }
  // The map slides up before play to make room for the player; if play is refused, it slides back.
  slideMap(true);
  if (!player_->play(path, name)) {
    // Nothing plays: the map takes its place back and the guide may go on.
    slideMap(false);
    currentAudioHotspotId_ = 0;
    ui::showSuggestion(style::kAudioFailed);
    return;
  }
  // Only a commentary that actually started can be marked heard when it closes.
  audioStarted_ = true;
}

void WDRNavMapViewController::slideMap(bool up) {
  // A repeated call in the same direction does nothing, so the map never slides twice.
  if (slidUp_ == up) return;
  slidUp_ = up;
  auto frame = map_->frame();
  // Sliding up moves the frame's origin up by kPlayerSlide; sliding down moves it back by the same
  // amount.
  frame.origin.y += up ? -style::kPlayerSlide : style::kPlayerSlide;
  map_->setFrame(frame);
  updateCoveredTop();
}

void WDRNavMapViewController::updateCoveredTop() {
  // What lies over the map's top: the search and type bars while shown, and
  // the part slid up out of the screen while the commentary player is open.
  // A callout opened there is scrolled down clear of it.
  const double barsBottom = filterBarsShown_ ? style::kSearchBarHeight + style::kTypeBarHeight : 0.0;
  // For example, with the bars shown and the map slid up by S, the covered top is the two bar
  // heights plus S; with the bars hidden and no slide, it is 0.
  map_->coveredTop = std::max(0.0, barsBottom - map_->frame().y());
}

void WDRNavMapViewController::playbackClosed(double listened) {
  slideMap(false);
  // The identifier is read before being reset, so one close acts on the hotspot that was playing.
  const std::int32_t hotspotId = currentAudioHotspotId_;
  currentAudioHotspotId_ = 0;
  // Heard to its end or skipped (closed early, another one started): the
  // guide leaves it alone for the rest of the visit. One that never started
  // (its download failed) may still come.
  if (hotspotId != 0 && audioStarted_) guide_.heard(hotspotId);
  audioStarted_ = false;
  // Nothing is recorded without a hotspot or listening time; the record is written on a detached
  // worker, so closing does not wait for it.
  if (hotspotId == 0 || listened <= 0) return;
  auto record = app_.services<MapServices>().recordListening;
  platform::ctx().workers->detach([record, hotspotId, listened] { record(hotspotId, listened); });
}

void WDRNavMapViewController::updateAutoPlayButton() {
  autoPlayButton_->setImage(
      ui::Image::named(autoPlayOn() ? style::kAutoPlayOnImage : style::kAutoPlayOffImage));
}

void WDRNavMapViewController::toggleAutoPlay() {
  // The new value is the opposite of the stored one, and an absent value reads as on, so the first
  // press turns autoplay off.
  const bool on = !autoPlayOn();
  WDRBundleCache::setBundleCacheValue(on, WDRBundleCache::kAutoplayPreference);
  updateAutoPlayButton();
  ui::showSuggestion(on ? style::kAutoPlayOnHint : style::kAutoPlayOffHint);
}

void WDRNavMapViewController::didUpdateHeading(platform::LocationManager&, const platform::Heading& heading) {
  if (!headingMode_) return;
  locationState_ = 2;
  // The angle is the true heading in radians with its sign flipped; for example, a heading of 90°
  // gives a rotation of −π/2.
  const double angle = -heading.trueHeading * std::numbers::pi / 180.0;
  // Only the first heading after switching on is animated.
  if (firstHeading_) {
    firstHeading_ = false;
    ui::Animator::current().animate(0.25, [map = map_, angle] { map->setRotation(angle); });
  } else {
    map_->setRotation(angle);
  }
}

void WDRNavMapViewController::didFailWithError(platform::LocationManager&, platform::LocationError error) {
  // Errors are only logged; the screen keeps its last position.
  logLocationError(error);
}

}  // namespace wandora
