#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/AudioPlayer.h"
#include "platform/Location.h"
#include "screens/common/BackgroundWork.h"
#include "screens/common/ScreenArguments.h"
#include "screens/common/ScreenLifetime.h"
#include "screens/common/WDRTableHeaderView.h"
#include "store/records/WDRHotspot.h"
#include "ui/Button.h"
#include "ui/SearchBar.h"
#include "ui/TableView.h"
#include "ui/ViewController.h"

namespace wandora {

class AppContext;

// The hotspots near the user as a list, opened from the map tab:
// type buttons filter the session's hotspots of the city, twenty rows a page
// more with each pull; a search bar searches the store; a row opens the
// hotspot detail.
class WDRHotspotListViewController : public ui::ViewController,
                                     public ui::TableViewDataSource,
                                     public ui::TableViewDelegate,
                                     private ui::SearchBarDelegate,
                                     private WDRTableHeaderViewDelegate,
                                     private platform::LocationManagerDelegate {
 public:
  static constexpr int kPageSize = 20;
  static constexpr const char* kTitle = "地图";
  // Type buttons: note 1, hotel 2, food 3, shopping 4, fun 5.
  static constexpr const char* kTypeTitles[5] = {"景点", "酒店", "美食", "购物", "娱乐"};
  // Sort buttons, codes 1 to 4; 4 is chosen until the user chooses another.
  // The choice is marked and runs the search; the rows stay by distance.
  static constexpr const char* kSortTitles[4] = {"综合", "人气", "评价", "距离"};
  static constexpr int kDefaultOrderType = 4;

  WDRHotspotListViewController(AppContext& app, const HotspotListArguments& args);
  ~WDRHotspotListViewController() override;

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  int orderType() const { return orderType_; }

  int numberOfSections(ui::TableView&) override { return further_.empty() ? 1 : 2; }
  int numberOfRows(ui::TableView&, int section) override {
    return static_cast<int>(section == 0 ? hotspots_.size() : further_.size());
  }
  std::optional<std::string> titleForHeader(ui::TableView&, int section) override;
  std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table, ui::IndexPath indexPath) override;
  double heightForRow(ui::TableView&, ui::IndexPath) override { return 80; }
  void didSelectRow(ui::TableView&, ui::IndexPath indexPath) override;
  void scrollViewDidScroll(ui::ScrollView& scrollView) override;
  void scrollViewDidEndDragging(ui::ScrollView& scrollView, bool willDecelerate) override;

 private:
  void buildTypeButtons();
  void buildSortButtons();
  void chooseSort(int code);
  void search(bool fromPull);
  void localSearch(const std::string& text);
  void play(const WDRHotspot& hotspot);
  void askToLocate();

  void searchBarTextDidBeginEditing(ui::SearchBar&) override;
  void searchButtonClicked(ui::SearchBar&) override;
  void tableHeaderViewShouldStartRefresh(WDRTableHeaderView&) override;
  void tableHeaderViewShouldStartLoad(WDRTableHeaderView&) override;
  bool tableDataSourceIsLoading() override { return searchWork_.busy(); }
  void didUpdateToLocation(platform::LocationManager&, const platform::Location& newLocation,
                           const std::optional<platform::Location>& oldLocation) override;
  void didFailWithError(platform::LocationManager&, platform::LocationError error) override;

  AppContext& app_;
  ScreenLifetime lifetime_;
  BackgroundWork searchWork_{lifetime_};
  BackgroundWork openWork_{lifetime_};
  const WDRHotspot* hotspotAt(ui::IndexPath indexPath) const;

  std::vector<WDRHotspot> hotspots_;
  // After a keyword search: the rows its pinyin, initials or folded form
  // finds besides, listed under their own header.
  std::vector<WDRHotspot> further_;
  std::vector<std::string> tags_;
  std::string searchText_;
  int orderType_ = kDefaultOrderType;
  int numb_ = 1;
  std::optional<platform::Location> currentCoordinate_;
  std::int32_t currentCityId_ = 0;
  bool opening_ = false;
  std::vector<std::shared_ptr<ui::Button>> typeButtons_, sortButtons_;
  std::shared_ptr<ui::SearchBar> searchBar_;
  std::shared_ptr<ui::Button> cover_, locateButton_;
  std::shared_ptr<ui::TableView> table_;
  std::shared_ptr<WDRTableHeaderView> header_;
  std::shared_ptr<platform::LocationManager> locationManager_;
  std::shared_ptr<platform::AudioPlayer> player_;
};

}  // namespace wandora
