#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "geo/Coordinate.h"
#include "platform/Location.h"
#include "screens/common/AudioPlayerBar.h"
#include "screens/common/BackgroundWork.h"
#include "screens/common/CommentaryDownload.h"
#include "screens/common/HomePage.h"
#include "screens/common/HotspotAnnotation.h"
#include "screens/common/ScreenLifetime.h"
#include "screens/map/PositionConversions.h"
#include "screens/map/SpecMesTicker.h"
#include "screens/map/WDRAudioGuide.h"
#include "store/records/WDRHotspot.h"
#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/MapView.h"
#include "ui/SearchBar.h"
#include "ui/SegmentedControl.h"
#include "ui/Timer.h"
#include "ui/ViewController.h"

namespace wandora {

class AppContext;

// The map tab: the hotspots around the traveller by type, the pin that looks
// around any pressed point, the button that finds him again, and the
// automatic spoken guide that plays the commentary of a sight he comes near.
class WDRNavMapViewController : public ui::ViewController,
                                public HomePage,
                                private ui::MapViewDelegate,
                                private ui::SearchBarDelegate,
                                private platform::LocationManagerDelegate {
 public:
  explicit WDRNavMapViewController(AppContext& app);
  ~WDRNavMapViewController() override;

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewDidAppear(bool animated) override;

 private:
  // Data.
  void loadInitialData();
  void loadSessionList();
  void searchNearestHotspots(bool withPin);
  void searchAround(double latitude, double longitude);
  void showFound(std::optional<std::vector<WDRHotspot>> found);
  void localSearch();
  std::string selectedTypeCodes() const;
  void selectTypes(const std::vector<bool>& selection);

  // Map.
  void drawMarkers();
  void centerOn(const Coordinate& center, unsigned zoom, bool animated = false);
  void centerOnFirstHotspot(unsigned zoom);
  Coordinate pairOf(const WDRHotspot& hotspot) const;
  void pressAt(ui::Point local);
  void placePin(const Coordinate& coordinate);
  void openHotspot(std::int32_t hotspotId);
  void setMapType(int type);
  void toggleHeading();
  void toggleFilterBars();
  void openList();
  void push(std::shared_ptr<ui::ViewController> screen);
  void startTicker();
  void openSpecMes(std::int32_t messageId);

  // Position and guide.
  void positionConverted(const platform::Location& delivered, const platform::Location& converted);
  void chooseCandidates();
  void runGuide();
  void preDownload(const WDRHotspot& hotspot);
  void playerInit(const WDRHotspot& hotspot);
  void startPlayback(const std::string& path, const std::string& name, const CommentaryFetch& fetched);
  void playbackClosed(double listened);
  // Moves the map up by the player bar's height, or back.
  void updateCoveredTop();
  void slideMap(bool up);
  void updateAutoPlayButton();
  void toggleAutoPlay();

  // Search bar delegate.
  void textDidChange(ui::SearchBar&, const std::string& text) override;
  void searchButtonClicked(ui::SearchBar&) override;

  // Map delegate.
  std::shared_ptr<ui::AnnotationView> viewForAnnotation(
      ui::MapView&, const std::shared_ptr<ui::Annotation>& annotation) override;
  void regionDidChange(ui::MapView&, bool animated) override;
  void didSelectAnnotationView(ui::MapView&, ui::AnnotationView& view) override;
  void didDeselectAnnotationView(ui::MapView&, ui::AnnotationView& view) override;
  void didEndDraggingAnnotationView(ui::MapView&, ui::AnnotationView& view) override;
  // Location delegate.
  void didUpdateToLocation(platform::LocationManager&, const platform::Location& newLocation,
                           const std::optional<platform::Location>& oldLocation) override;
  void didUpdateHeading(platform::LocationManager&, const platform::Heading& heading) override;
  void didFailWithError(platform::LocationManager&, platform::LocationError error) override;

  AppContext& app_;
  std::vector<WDRHotspot> hotspots_;
  std::vector<WDRHotspot> secondSpots_;
  // Special messages of the current city; none until they are loaded.
  std::optional<std::vector<WDRSpecMes>> specs_;
  std::optional<std::string> candidatesCity_;  // the city the guide's candidates belong to
  std::vector<std::shared_ptr<ui::Button>> typeButtons_;
  Coordinate currentCoordinate_;
  std::int32_t curCityId_ = 0;
  std::int32_t currentAudioHotspotId_ = 0;
  std::int32_t lastPlayerHotspotId_ = 0;
  bool audioStarted_ = false;  // the current commentary has begun to play
  WDRAudioGuide guide_;        // the guide's memory of this visit of the city
  bool islist_ = false;
  bool isRefreshed_ = false;
  bool firstUpdate_ = true;
  bool firstSearch_ = true;
  bool slidUp_ = false;
  int locationState_ = 0;
  int currentZoom_ = 14;
  int mapType_ = 0;
  int pageCounter_ = 1;
  bool headingMode_ = false;
  bool tickerStarted_ = false;
  bool filterBarsShown_ = true;
  bool firstHeading_ = true;
  // A search answered since the screen was shown: the session's list, when
  // it comes later, no longer stands for the shown hotspots.
  bool searchAnswered_ = false;
  // The session's list is still to be read for the data now loading.
  bool sessionListDue_ = false;
  std::shared_ptr<ui::Timer> sessionListTimer_;

  std::shared_ptr<ui::MapView> map_;
  std::shared_ptr<HotspotAnnotation> callout_;
  std::shared_ptr<ui::Annotation> pin_;
  std::shared_ptr<AudioPlayerBar> player_;
  std::shared_ptr<ui::Button> locationButton_, headingButton_, autoPlayButton_;
  std::shared_ptr<ui::ImageView> headingImage_;
  std::shared_ptr<ui::SegmentedControl> segment_;
  std::shared_ptr<ui::SearchBar> searchBar_;
  std::shared_ptr<ui::View> typeBar_;
  std::shared_ptr<ui::View> barButtons_;
  std::shared_ptr<SpecMesTicker> ticker_;
  std::shared_ptr<platform::LocationManager> locationManager_;
  ScreenLifetime lifetime_;
  BackgroundWork initial_{lifetime_}, sessionList_{lifetime_}, nearby_{lifetime_}, local_{lifetime_},
      candidates_{lifetime_}, opening_{lifetime_}, audio_{lifetime_}, specMes_{lifetime_};
  PositionConversions position_{
      app_, lifetime_, true,
      [this](const platform::Location& delivered, const platform::Location& converted) {
        positionConverted(delivered, converted);
      }};
  std::map<std::string, std::shared_ptr<BackgroundWork>> preDownloads_;
  // The file a commentary waits for while the guide still fetches it.
  std::string awaitedFile_, awaitedName_;
};

}  // namespace wandora
