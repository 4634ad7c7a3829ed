#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/Location.h"
#include "screens/common/ActivityArguments.h"
#include "screens/common/BackgroundWork.h"
#include "screens/common/ScreenLifetime.h"
#include "store/records/WDRActivity.h"
#include "store/records/WDRHotspot.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/SegmentedControl.h"
#include "ui/TableView.h"
#include "ui/TextView.h"
#include "ui/ViewController.h"

namespace wandora {

class AppContext;

// One activity: its prize, dates, sponsor and description, and its sign-in
// points split into those still to sign and those signed (a visitor sees all
// points in one list). The points are ordered by distance once the first
// position arrives; "签到" signs in at the current position and "地图" shows
// the points on a map.
class WDRSignInActivityController : public ui::ViewController,
                                    public ui::TableViewDataSource,
                                    public ui::TableViewDelegate,
                                    private platform::LocationManagerDelegate {
 public:
  WDRSignInActivityController(AppContext& app, const ActivityArguments& args);
  ~WDRSignInActivityController() override;

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

  int numberOfRows(ui::TableView& table, int section) override;
  std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table, ui::IndexPath indexPath) override;
  double heightForRow(ui::TableView&, ui::IndexPath) override;
  void didSelectRow(ui::TableView& table, ui::IndexPath indexPath) override;

 private:
  enum class Shown { Description, Unsigned, Signed, All };
  void splitPoints();
  void showSegment(int index);
  void showTitle();
  void signByPosition();
  void openMap();
  const std::vector<WDRHotspot>& shownPoints() const;
  void didUpdateToLocation(platform::LocationManager& manager, const platform::Location& newLocation,
                           const std::optional<platform::Location>&) override;

  AppContext& app_;
  WDRActivity activity_;
  std::vector<WDRHotspot> hotspotList_, unsigned_, signed_;
  std::optional<platform::Location> position_;
  Shown shown_ = Shown::Description;
  std::shared_ptr<ui::SegmentedControl> memberSegments_, visitorSegments_;
  std::shared_ptr<ui::TableView> table_;
  std::shared_ptr<ui::TextView> content_;
  std::shared_ptr<ui::Label> titleLabel_;
  std::shared_ptr<ui::Button> mapButton_;
  std::shared_ptr<platform::LocationManager> location_;
  ScreenLifetime lifetime_;
  BackgroundWork sign_{lifetime_};
  BackgroundWork open_{lifetime_};
};

}  // namespace wandora
