#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "geo/Coordinate.h"
#include "platform/Location.h"
#include "screens/common/AppContext.h"
#include "screens/common/BackgroundWork.h"
#include "screens/common/HotspotCalloutMap.h"
#include "screens/common/ScreenLifetime.h"
#include "screens/guide/TravelHotspotOpener.h"
#include "store/records/WDRTravelLine.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/MapView.h"
#include "ui/SegmentedControl.h"
#include "ui/TableView.h"
#include "ui/TextView.h"
#include "ui/ViewController.h"

namespace wandora {

// A travel line: its notes, its hotspots day by day with the distance from
// the user, and the day's hotspots on a map joined by the route in visiting
// order. Three tab pictures switch between them; two buttons change the day;
// a street / satellite switch over the map.
class WDRTravelLineInfoController : public ui::ViewController,
                                    private ui::TableViewDataSource,
                                    private ui::TableViewDelegate,
                                    private HotspotCalloutMap,
                                    private platform::LocationManagerDelegate {
 public:
  static constexpr const char* kLoadFailed = "线路信息获取失败，请稍后再试";

  // A line fetched by its opener.
  WDRTravelLineInfoController(AppContext& app, WDRTravelLine line);
  // A line to be read by its identifier (the opener has fetched it before).
  WDRTravelLineInfoController(AppContext& app, std::int32_t travelLineId);
  ~WDRTravelLineInfoController() override;

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

 private:
  enum class Tab { Introduction, Days, Map };

  void show(WDRTravelLine line);
  void selectTab(Tab tab);
  void changeDay(int delta);
  void reloadDay();
  // The day's hotspots on the map, which is centred on the first of them.
  void placeDayOnMap();
  // The day's markers and route at the pairs of the map type.
  void drawDayMarkers();
  const std::vector<WDRHotspot>& dayHotspots() const;

  int numberOfRows(ui::TableView&, int section) override;
  std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView&, ui::IndexPath indexPath) override;
  double heightForRow(ui::TableView&, ui::IndexPath) override;
  void didSelectRow(ui::TableView&, ui::IndexPath indexPath) override;

  HotspotCalloutView::Look calloutLook() const override;
  void calloutOpened(const WDRHotspot& hotspot) override;
  std::optional<ui::PolylineStyle> styleForOverlay(ui::MapView&, const ui::Polyline&) override;

  void didUpdateToLocation(platform::LocationManager&, const platform::Location& location,
                           const std::optional<platform::Location>& old) override;

  AppContext& app_;
  std::int32_t travelLineId_;
  std::optional<WDRTravelLine> currentLine_;
  int currentDay_ = 1;
  int mapType_ = 0;
  std::optional<Coordinate> userCoordinate_;
  bool locatedSinceShown_ = false;
  Tab tab_ = Tab::Introduction;
  ScreenLifetime lifetime_;
  BackgroundWork load_{lifetime_};
  TravelHotspotOpener opener_{app_, *this, lifetime_};

  std::shared_ptr<ui::Button> introTab_, daysTab_, mapTab_, previous_, next_;
  std::shared_ptr<ui::Label> dayLabel_;
  std::shared_ptr<ui::View> dayChooser_;
  std::shared_ptr<ui::TextView> intro_;
  std::shared_ptr<ui::TableView> table_;
  std::shared_ptr<ui::MapView> map_;
  std::shared_ptr<ui::SegmentedControl> mapTypes_;
  std::shared_ptr<platform::LocationManager> locationManager_;
};

}  // namespace wandora
