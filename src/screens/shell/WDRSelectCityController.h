#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/Location.h"
#include "screens/common/BackgroundWork.h"
#include "screens/common/ScreenLifetime.h"
#include "screens/common/SearchCover.h"
#include "store/records/WDRCity.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/ScrollView.h"
#include "ui/SearchBar.h"
#include "ui/TableView.h"
#include "ui/ViewController.h"

namespace wandora {

class AppContext;

class WDRCityChangeDelegate;

// City selection: the position city, up to three recent cities, a grid of
// recommended cities with their distance and an alphabetical list with
// search. First-choice mode ends in the tab frame; switch mode closes and
// tells its delegate.
class WDRSelectCityController : public ui::ViewController,
                                public ui::TableViewDataSource,
                                public ui::TableViewDelegate,
                                private ui::SearchBarDelegate,
                                private platform::LocationManagerDelegate {
 public:
  static constexpr double kRowHeight = 75;
  static constexpr double kGridRowHeight = 103;
  static constexpr double kRecentLeft = 115;
  static constexpr const char* kLocateFailed = "定位失败";
  static constexpr const char* kNoCityFound = "没有找到这个城市";

  explicit WDRSelectCityController(AppContext& app);
  ~WDRSelectCityController() override;
  static std::shared_ptr<WDRSelectCityController> initWithNibNameFirstChoose(AppContext& app,
                                                                             bool firstChoose);
  static std::shared_ptr<WDRSelectCityController> initWithDelegate(AppContext& app,
                                                                   WDRCityChangeDelegate* delegate);

  void setIsLogin(bool isLogin) { isLogin_ = isLogin; }
  bool isLogin() const { return isLogin_; }
  void setCurrentCity(std::shared_ptr<const WDRCity> city) { currentCity_ = std::move(city); }
  std::shared_ptr<const WDRCity> currentCity() const { return currentCity_; }

  void viewDidLoad() override;

  // The distance badge of a tile: number and unit lines (both empty without
  // a plausible position or a positive distance).
  static std::pair<std::string, std::string> distanceTexts(double latitude, double longitude,
                                                           const WDRCity& city);

  void toggleListAndGrid();
  void search(const std::string& keyword);

  int numberOfSections(ui::TableView&) override { return furtherCitys_.empty() ? 1 : 2; }
  int numberOfRows(ui::TableView&, int section) override {
    return static_cast<int>(section == 0 ? citysList_.size() : furtherCitys_.size());
  }
  std::optional<std::string> titleForHeader(ui::TableView&, int section) override;
  std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView&, ui::IndexPath indexPath) override;
  double heightForRow(ui::TableView&, ui::IndexPath) override { return kRowHeight; }
  void didSelectRow(ui::TableView&, ui::IndexPath indexPath) override;

 private:
  void loadCities();
  void finishLoading(std::vector<WDRCity> cities, bool reachable);
  // The first choice found no city to offer (the catalogue could not be
  // fetched): a short message and a button to try again.
  void showLoadFailure();
  void buildRecentRow();
  void buildGrid();
  void showList(bool list);
  void openSearch();
  void closeSearch();
  void choose(std::int32_t cityId);
  void rightButtonTitle(const std::string& title);

  void searchBarTextDidBeginEditing(ui::SearchBar&) override;
  void textDidChange(ui::SearchBar&, const std::string& text) override;
  void searchButtonClicked(ui::SearchBar&) override;
  void cancelButtonClicked(ui::SearchBar&) override;
  void didUpdateToLocation(platform::LocationManager&, const platform::Location& newLocation,
                           const std::optional<platform::Location>& oldLocation) override;
  void didFailWithError(platform::LocationManager&, platform::LocationError error) override;
  void located(const std::optional<std::string>& cityName);

  WDRCityChangeDelegate* delegate_ = nullptr;
  bool isLogin_ = false;
  bool cellList_ = false;
  bool reachable_ = false;
  bool fixed_ = false;
  std::shared_ptr<const WDRCity> currentCity_;
  std::vector<WDRCity> citysList_, hotArray_;
  // A search's further matches (pinyin, initials, other forms), listed under
  // a header after citysList_.
  std::vector<WDRCity> furtherCitys_;
  bool searched_ = false;
  double latitude_ = 0, longitude_ = 0;
  std::shared_ptr<ui::SearchBar> searchBar_;
  std::shared_ptr<ui::Button> positionButton_;
  // Over the cities while the search field is being typed in.
  SearchCover cover_{ui::Color{0, 0, 0, 0.4}, [this] { closeSearch(); }};
  std::vector<std::shared_ptr<ui::Button>> recentButtons_;
  std::shared_ptr<ui::View> recentRow_, faces_, loadFailure_;
  std::shared_ptr<ui::ScrollView> grid_;
  std::shared_ptr<ui::TableView> table_;
  std::shared_ptr<ui::Label> nothingFound_;
  std::shared_ptr<ui::BarButtonItem> rightItem_;
  std::shared_ptr<platform::LocationManager> locationManager_;
  AppContext& app_;
  ScreenLifetime lifetime_;
  BackgroundWork cities_{lifetime_}, choice_{lifetime_}, search_{lifetime_}, geocoding_{lifetime_};
};

}  // namespace wandora
