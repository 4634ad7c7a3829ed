/*
 * Shows a travel spot's hotspots as markers on a full-screen map, with a street/satellite control
 * as the title and an audio bar at the bottom. The constructor indexes the hotspots by the decimal
 * string of their id. play looks a hotspot up, then plays its commentary file or downloads it
 * first on the audio_ worker, and startPlayback starts the bar. Tapping a callout opens the
 * hotspot through opener_, and its play button starts that hotspot's commentary. When the bar
 * closes, playbackClosed records how long the hotspot was heard, on a worker.
 */
#include "screens/guide/WDRTravelSpotMapController.h"

#include <filesystem>

#include "core/WDRSysConfig.h"
#include "geo/MapMarkers.h"
#include "geo/MapZoom.h"
#include "platform/Context.h"
#include "platform/MainLoop.h"
#include "platform/Workers.h"
#include "screens/common/DownloadNotice.h"
#include "screens/common/HotspotCalloutView.h"
#include "screens/common/MapTypeControl.h"
#include "screens/guide/GuideServices.h"
#include "screens/guide/GuideStyle.h"
#include "ui/BackButton.h"
#include "ui/NotificationCenter.h"
#include "ui/ScreenHelpers.h"

namespace wandora {

namespace gs = guide_style;

namespace {

const ui::Rect kSegmentFrame(0, 0, 120, 30);

// Centres on the point at the travel map zoom for the map's current size, then converts MapZoom's
// region into the map view's region type.
ui::CoordinateRegion regionAround(const Coordinate& center, const ui::MapView& map) {
  const auto bounds = map.bounds();
  const MapRegion region = MapZoom::setCenterCoordinate(center, gs::kTravelMapZoom,
                                                        MapScreenSize{bounds.width(), bounds.height()});
  return ui::CoordinateRegion{{region.center.latitude, region.center.longitude},
                              {region.span.latitudeDelta, region.span.longitudeDelta}};
}

}  // namespace

WDRTravelSpotMapController::WDRTravelSpotMapController(AppContext& app, WDRTravelSpot spot)
    : app_(app), spot_(std::move(spot)) {
  setTitle(spot_.travelSpotName.value_or(""));
  // Hotspots that share an id keep the last one listed.
  for (const auto& hotspot : spot_.hotspotList)
    hotspots_[std::to_string(hotspot.hotspotId)] = hotspot;
}

// onClosed is cleared after closing so no later close calls back into this controller.
WDRTravelSpotMapController::~WDRTravelSpotMapController() {
  if (player_) {
    player_->close();
    player_->onClosed = nullptr;
  }
  if (map_) map_->setDelegate(nullptr);
}

void WDRTravelSpotMapController::viewDidLoad() {
  ui::BackButton::install(*this);
  auto root = view();
  const auto bounds = root->bounds();
  map_ = std::make_shared<ui::MapView>(bounds);
  map_->setAutoresizingMask(ui::kFlexibleWidth | ui::kFlexibleHeight);
  map_->setDelegate(this);
  // Overlapping markers are grouped only when zoomed out beyond the opening level.
  map_->setGroupingMaxZoom(static_cast<int>(gs::kTravelMapZoom) - 1);
  root->addSubview(map_);
  // Opens centred on the spot's offset coordinates at the travel map zoom.
  map_->setRegion(regionAround(Coordinate{spot_.latitudeOffset, spot_.longitudeOffset}, *map_), true);
  drawMarkers();
  player_ = std::make_shared<AudioPlayerBar>(
      ui::Rect(0, bounds.height() - AudioPlayerBar::kHeight, bounds.width(), AudioPlayerBar::kHeight),
      lifetime_);
  player_->setAutoresizingMask(ui::kFlexibleWidth | ui::kFlexibleTopMargin);
  player_->onClosed = [this](double listened) { playbackClosed(listened); };
  root->addSubview(player_);
}

void WDRTravelSpotMapController::viewDidAppear(bool animated) {
  FullScreenController::viewDidAppear(animated);
  // Back from a hotspot detail, which shows the tab bar again once it has
  // gone (after this screen's appearance began): the map stays full height.
  ui::NotificationCenter::defaultCenter().post(ui::kHiddenTabNotification, this);
}

void WDRTravelSpotMapController::viewWillAppear(bool animated) {
  FullScreenController::viewWillAppear(animated);
  // The control is built again on each appearance, bound to mapType_ and the map, and it redraws
  // the markers when the type changes; viewWillDisappear hides it.
  segment_ = makeMapTypeControl(kSegmentFrame, mapType_, *map_, [this] { drawMarkers(); });
  navigationItem().setTitleView(segment_);
}

void WDRTravelSpotMapController::viewWillDisappear(bool animated) {
  ViewController::viewWillDisappear(animated);
  if (segment_) segment_->setHidden(true);
}

void WDRTravelSpotMapController::drawMarkers() {
  // The open callout is dropped first because every marker is removed and rebuilt for the current
  // mapType_.
  forgetCallout();
  map_->removeAnnotations(map_->annotations());
  for (const auto& hotspot : spot_.hotspotList)
    map_->addAnnotation(HotspotAnnotation::marker(std::make_shared<const WDRHotspot>(hotspot), mapType_));
}

HotspotCalloutView::Look WDRTravelSpotMapController::calloutLook() const {
  HotspotCalloutView::Look look;
  // Sized to the name and shortened, as on the map tab.
  look.width = 0;
  look.playButton = true;
  look.nameAfterBracket = true;
  return look;
}

void WDRTravelSpotMapController::calloutOpened(const WDRHotspot& hotspot) {
  opener_.open(hotspot.hotspotId);
}

void WDRTravelSpotMapController::calloutPlayed(const WDRHotspot& hotspot) {
  play(std::to_string(hotspot.hotspotId));
}

void WDRTravelSpotMapController::play(const std::string& hotspotId) {
  auto found = hotspots_.find(hotspotId);
  // An unknown id or a hotspot without an audio path leaves the current playback untouched.
  if (found == hotspots_.end()) return;
  const WDRHotspot& hotspot = found->second;
  if (!hotspot.audioPath || hotspot.audioPath->empty()) return;
  // The current commentary and any pending download stop before the new hotspot's id is stored for
  // playbackClosed.
  player_->close();
  audio_.cancel();
  playingHotspotId_ = hotspot.hotspotId;
  const std::string name = hotspot.hotspotName.value_or("");
  const auto file = WDRSysConfig::getAudioFilePath(*hotspot.audioPath);
  if (!file) return;
  std::error_code error;
  // A kept file plays at once; otherwise the bar shows the hotspot's name while the file downloads
  // from the web site address followed by the audio path.
  if (keepCommentary(*file)) return startPlayback(*file, name, true);
  std::filesystem::create_directories(WDRSysConfig::getAudioFolderPath(), error);
  player_->showDownloading(name);
  auto loop = platform::ctx().mainLoop;
  auto progress = [alive = lifetime_.aliveFlag(), loop,
                   bar = std::weak_ptr<AudioPlayerBar>(player_)](double f) {
    loop->post([alive, bar, f] {
      auto flag = alive.lock();
      if (!flag || !*flag) return;
      if (auto b = bar.lock()) b->setDownloadProgress(f);
    });
  };
  const std::string url = WDRSysConfig::getWebSite().value_or("") + *hotspot.audioPath;
  const std::string path = *file;
  audio_.run([download = app_.services<GuideServices>().downloadFile, url, path,
              progress] { return download(url, path, progress); },
             [this, path, name](const CommentaryFetch& fetched) { startPlayback(path, name, fetched); },
             [this, path, name] { startPlayback(path, name, false); });
}

void WDRTravelSpotMapController::startPlayback(const std::string& file, const std::string& name,
                                               const CommentaryFetch& fetched) {
  std::error_code error;
  // A failed fetch, a missing file or a refused play close the bar and show a notice built from
  // the fetch's failure.
  if (!fetched || !std::filesystem::exists(file, error) || !player_->play(file, name)) {
    player_->close();
    ui::showSuggestion(download_notice::failureText(fetched.failure, "讲解下载失败，请稍后再试"));
  }
}

void WDRTravelSpotMapController::playbackClosed(double listened) {
  // The id is cleared before the check, so a playback is recorded at most once. A close with no
  // hotspot or with nothing heard records nothing.
  const std::int32_t hotspotId = playingHotspotId_;
  playingHotspotId_ = 0;
  if (hotspotId == 0 || listened <= 0) return;
  // Recording uploads the pending views: a server call, off the interface thread.
  platform::ctx().workers->detach([record = app_.services<GuideServices>().recordListening, hotspotId,
                                   listened] { record(hotspotId, listened); });
}

}  // namespace wandora
