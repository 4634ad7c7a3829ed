#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "screens/common/BackgroundWork.h"
#include "screens/common/ScreenLifetime.h"
#include "store/records/WDRCity.h"
#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/SearchBar.h"
#include "ui/TableView.h"
#include "ui/ViewController.h"

namespace wandora {

class AppContext;
class WDRCityDownloadCell;

// The downloads screen: the cities of the local city table in two tabs
// (downloadable and downloaded), with start and pause per city and the
// progress of every running download. It never holds a download: it queues
// one, cancels one, and reads the download records once a second while it
// is shown.
class WDRPersonalCityDownloadController : public ui::ViewController,
                                          public ui::TableViewDataSource,
                                          public ui::TableViewDelegate,
                                          private ui::SearchBarDelegate {
 public:
  explicit WDRPersonalCityDownloadController(AppContext& app);

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewDidDisappear(bool animated) override;

  int numberOfRows(ui::TableView&, int) override;
  std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView&, ui::IndexPath indexPath) override;
  double heightForRow(ui::TableView&, ui::IndexPath) override;

 private:
  struct Lists {
    std::vector<WDRCity> downloadable, downloaded;
  };
  void buildHeader();
  void buildTabs();
  void buildTable();
  void loadCities();

  const std::vector<WDRCity>& shownList() const;
  void startDownload(ui::Button& sender);
  void stopDownload(ui::Button& sender);
  void getEnableCity();
  void getDownloadedCity();
  void refresh();
  void timeStart();
  // The table row that shows the city, if the shown list holds it.
  std::optional<int> shownRow(std::int32_t cityId) const;
  WDRCityDownloadCell* rowShowing(std::int32_t cityId);
  void disKeyBoard();

  void searchBarTextDidBeginEditing(ui::SearchBar&) override;
  void searchButtonClicked(ui::SearchBar&) override;

  AppContext& app_;
  std::vector<WDRCity> cellList_, downCellList_, searchArray_;
  // Cities whose transfer runs and was not paused here: a stop of one of
  // them is a failure the user is told about.
  std::set<std::int32_t> running_;
  // Cities paused on this visit: their work item may stay in the queue a
  // moment after the cancel, still in state 2; it is not running any more.
  std::set<std::int32_t> paused_;
  bool isDone_ = false;
  bool isSearch_ = false;
  std::uint64_t timer_ = 0;
  std::shared_ptr<ui::SearchBar> searchBar_;
  std::shared_ptr<ui::ImageView> tabStrip_;
  std::shared_ptr<ui::Button> downloadEnable_, downloaded_, disBtn_;
  std::shared_ptr<ui::View> tableArea_;
  std::shared_ptr<ui::TableView> table_;
  ScreenLifetime lifetime_;
  BackgroundWork load_{lifetime_};
};

}  // namespace wandora
