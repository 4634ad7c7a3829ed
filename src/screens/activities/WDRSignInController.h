#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Location.h"
#include "screens/common/BackgroundWork.h"
#include "screens/common/ScreenLifetime.h"
#include "store/records/WDRHotspot.h"
#include "ui/Label.h"
#include "ui/QRReader.h"
#include "ui/TableView.h"
#include "ui/ViewController.h"

namespace wandora {

class AppContext;

// "签到": the two ways of signing in (scanning the code posted at a point,
// or sending the position) above the points still to sign, each with its
// distance from the traveller. Location updates run while it is shown.
class WDRSignInController : public ui::ViewController,
                            public ui::TableViewDataSource,
                            public ui::TableViewDelegate,
                            private ui::QRReaderDelegate,
                            private platform::LocationManagerDelegate {
 public:
  WDRSignInController(AppContext& app, std::vector<WDRHotspot> hotspotList);
  ~WDRSignInController() override;

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

  int numberOfRows(ui::TableView& table, int section) override;
  std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table, ui::IndexPath indexPath) override;
  double heightForRow(ui::TableView& table, ui::IndexPath indexPath) override;
  void didSelectRow(ui::TableView& table, ui::IndexPath indexPath) override;
  void didDeselectRow(ui::TableView& table, ui::IndexPath indexPath) override;

 private:
  void scanCode();
  void signByPosition();
  void showResult(const std::string& title, const std::string& message);
  void didReadSymbols(ui::QRReader& reader, const std::vector<std::string>& texts) override;
  void didCancel(ui::QRReader& reader) override;
  void didUpdateToLocation(platform::LocationManager&, const platform::Location& newLocation,
                           const std::optional<platform::Location>&) override;

  AppContext& app_;
  std::vector<WDRHotspot> hotspotList_;
  std::optional<platform::Location> position_;
  std::shared_ptr<ui::TableView> methods_, points_;
  std::shared_ptr<ui::Label> caption_;
  std::shared_ptr<platform::LocationManager> location_;
  ScreenLifetime lifetime_;
  BackgroundWork sign_{lifetime_};
  BackgroundWork open_{lifetime_};
};

}  // namespace wandora
