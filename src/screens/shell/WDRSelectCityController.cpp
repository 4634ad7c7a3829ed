/*
 * Lets the user pick a city in one of two modes. First-choice mode (isLogin_) loads the full
 * catalogue and then pushes the tab frame. Switch mode loads the update list and then dismisses
 * and tells its delegate. viewDidLoad builds every view and then calls loadCities, whose
 * finishLoading fills citysList_ (sorted by pinyin) and hotArray_ (recommended cities), the recent
 * row, the grid and the list, and starts location updates when the network is reachable. The first
 * location fix stores latitude_/longitude_, and a reverse geocode names the position city and
 * re-sorts the grid by distance. A search replaces citysList_ and furtherCitys_ and flips to the
 * list. Each request runs on its own BackgroundWork, which is tied to lifetime_.
 */
#include "screens/shell/WDRSelectCityController.h"

#include <algorithm>
#include <cmath>

#include "core/WDRSysConfig.h"
#include "geo/LocationErrors.h"
#include "platform/Context.h"
#include "platform/Log.h"
#include "screens/common/AppContext.h"
#include "screens/common/AppPalette.h"
#include "screens/common/BackgroundWork.h"
#include "screens/common/FurtherMatches.h"
#include "screens/common/ImageBinding.h"
#include "screens/common/SkinBackground.h"
#include "screens/shell/CitySearch.h"
#include "screens/shell/PortalController.h"
#include "screens/shell/ShellServices.h"
#include "screens/shell/WDRButtomViewController.h"
#include "server/WDRAppCache.h"
#include "server/WDRStatTime.h"
#include "store/dao/WDRCityDao.h"
#include "ui/Animation.h"
#include "ui/BackButton.h"
#include "ui/FontMetrics.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/NavigationController.h"
#include "ui/ScreenHelpers.h"

namespace wandora {
namespace {

constexpr const char* kLoadFailed = "无法获取城市列表，请检查网络后重试";
constexpr const char* kRetry = "重试";
constexpr double kSearchHeight = 44;
constexpr double kRowTop = 44;
constexpr double kRowHeightTop = 35;
// Both the grid and the list start at 79, below the 44-high search bar and the 35-high recent row.
constexpr double kContentTop = kRowTop + kRowHeightTop;
constexpr double kFlipSeconds = 1.0;

// A stable sort keeps catalogue order among equal keys. A city without pinyin sorts as an empty
// string, so it comes first.
void sortByPinyin(std::vector<WDRCity>& cities) {
  std::stable_sort(cities.begin(), cities.end(), [](const WDRCity& a, const WDRCity& b) {
    return a.pinyin.value_or("") < b.pinyin.value_or("");
  });
}

// Each byte is cast to unsigned char so that bytes above 127 never reach toupper as negative
// values. The result is compared against the geocoded name in located.
std::string upper(std::string text) {
  for (auto& c : text)
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace

WDRSelectCityController::WDRSelectCityController(AppContext& app) : app_(app) {}

// Clearing the delegate before stopping means the location manager has no pointer back to this
// object after it is gone.
WDRSelectCityController::~WDRSelectCityController() {
  // A request still running when the screen goes takes its wait view along.
  if (cities_.busy() || choice_.busy() || search_.busy()) ui::removeWaitView();
  if (locationManager_) {
    locationManager_->setDelegate(nullptr);
    locationManager_->stopUpdatingLocation();
  }
}

std::shared_ptr<WDRSelectCityController> WDRSelectCityController::initWithNibNameFirstChoose(
    AppContext& app, bool firstChoose) {
  auto screen = std::make_shared<WDRSelectCityController>(app);
  // First-choice mode changes where choose leads, which list loadCities fetches, and whether a
  // back button exists.
  screen->isLogin_ = firstChoose;
  return screen;
}

std::shared_ptr<WDRSelectCityController> WDRSelectCityController::initWithDelegate(
    AppContext& app, WDRCityChangeDelegate* delegate) {
  auto screen = std::make_shared<WDRSelectCityController>(app);
  // The delegate is kept as a raw pointer, so it must outlive the screen until choose has called
  // it.
  screen->delegate_ = delegate;
  return screen;
}

std::pair<std::string, std::string> WDRSelectCityController::distanceTexts(double latitude, double longitude,
                                                                           const WDRCity& city) {
  // A position of exactly 0,0 is treated as "no fix yet", which is the start value of latitude_
  // and longitude_.
  if (latitude == 0 && longitude == 0) return {};
  // The truncation lets values just past a limit through. For example, latitude 90.7 truncates to
  // 90 and passes, while 91.2 truncates to 91 and fails.
  if (std::fabs(std::trunc(longitude)) > 180 || std::fabs(std::trunc(latitude)) > 90) return {};
  const double d = platform::geodesicDistance(latitude, longitude, city.latitude, city.longitude);
  // The negated test also rejects NaN, and a zero distance gives an empty badge.
  if (!(d > 0)) return {};
  if (d > 1000000) return {">1000", "公里"};
  char number[32];
  // The distance is divided by 1000 and rounded with no decimals. For example, 12,345 gives "12"
  // and 12,600 gives "13". Anything above 1,000,000 took the ">1000" branch above.
  std::snprintf(number, sizeof number, "%.0f", d / 1000);
  return {number, "公里"};
}

void WDRSelectCityController::viewDidLoad() {
  setTitle("城市列表");
  if (auto* nav = navigationController()) {
    nav->setNavigationBarHidden(false);
    nav->navigationBar().setTintColor(WDRSysConfig::getWDRGreen());
  }
  rightItem_ = ui::BarButtonItem::withTitle("列表", [this] { toggleListAndGrid(); });
  navigationItem().setRightBarButtonItem(rightItem_);
  if (!isLogin_) ui::BackButton::install(*this, [this] { dismissModalViewController(true); });
  // The first choice has no way back: the portal is not a screen to return to.
  if (isLogin_) navigationItem().setHidesBackButton(true);
  auto root = view();
  const double width = root->bounds().size.width;
  const double height = root->bounds().size.height;
  setSkinBackground(*root);

  searchBar_ = std::make_shared<ui::SearchBar>(ui::Rect(0, 0, width, kSearchHeight));
  searchBar_->setDelegate(this);
  root->addSubview(searchBar_);

  recentRow_ = std::make_shared<ui::View>(ui::Rect(0, kRowTop, width, kRowHeightTop));
  root->addSubview(recentRow_);
  positionButton_ = std::make_shared<ui::Button>(ui::Rect(5, 2, 105, 31));
  positionButton_->setTitleFont(ui::Font::named("Helvetica-Bold", 14));
  positionButton_->setTitleColor(palette::kHighlight);
  positionButton_->addTarget(ui::ControlEvent::TouchUpInside, [this](ui::Control& sender) {
    auto& button = static_cast<ui::Button&>(sender);
    // The button has no title and tag 0 until located runs, and tag 0 after a failed locate. A tap
    // in either state disables the button instead of choosing city 0.
    if (button.currentTitle().empty() || button.tag() == 0) {
      button.setEnabled(false);
      return;
    }
    choose(button.tag());
  });
  recentRow_->addSubview(positionButton_);

  // The grid and the list share one place and trade it with a flip.
  faces_ = std::make_shared<ui::View>(ui::Rect(0, kContentTop, width, height - kContentTop));
  faces_->setAutoresizingMask(ui::kFlexibleWidth | ui::kFlexibleHeight);
  root->addSubview(faces_);
  // The face is at the origin of faces_, so the grid and the table fill the same area.
  const ui::Rect face(0, 0, width, height - kContentTop);
  grid_ = std::make_shared<ui::ScrollView>(face);
  grid_->setAutoresizingMask(ui::kFlexibleWidth | ui::kFlexibleHeight);
  faces_->addSubview(grid_);
  table_ = std::make_shared<ui::TableView>(face);
  table_->rowHeight = kRowHeight;
  table_->setAutoresizingMask(ui::kFlexibleWidth | ui::kFlexibleHeight);
  table_->setDataSource(this);
  table_->setDelegate(this);
  // Only the grid shows at first, which matches cellList_ starting false.
  table_->setHidden(true);
  faces_->addSubview(table_);
  // Over the list when a search found no city at all.
  nothingFound_ = std::make_shared<ui::Label>(ui::Rect(0, 10, width, 30));
  nothingFound_->setText(kNoCityFound);
  nothingFound_->setFont(ui::Font::system(14));
  nothingFound_->setTextAlignment(ui::TextAlignment::Center);
  nothingFound_->setHidden(true);
  faces_->addSubview(nothingFound_);
  // This must come last: finishLoading fills the grid, the table and the recent row built above.
  loadCities();
}

void WDRSelectCityController::loadCities() {
  reachable_ = WDRSysConfig::isNetworkReachable();
  // Offline, only cities with isDownload 1 are offered. reachable is passed as false, so no
  // location manager starts and an empty result shows no retry panel.
  if (!reachable_) {
    std::vector<WDRCity> installed;
    for (auto& city : WDRCityDao().getAllCitys()) {
      if (city.isDownload == 1) installed.push_back(city);
    }
    finishLoading(std::move(installed), false);
    return;
  }
  ui::showWaitView(std::nullopt);
  const bool full = isLogin_;
  auto& services = app_.services<ShellServices>();
  // A missing service yields an empty vector, which on a first start leads to the retry panel
  // through finishLoading.
  auto load = full ? services.getAllCitys : services.getCitysByUpdate;
  cities_.run([load] { return load ? load() : std::vector<WDRCity>{}; },
              [this](std::vector<WDRCity> cities) { finishLoading(std::move(cities), true); },
              [this] {
                ui::removeWaitView();
                // In switch mode a failed request only removes the wait view and leaves the
                // previous lists as they were.
                if (isLogin_) showLoadFailure();
              });
}

void WDRSelectCityController::showLoadFailure() {
  // The panel is built once and then only shown again on later failures.
  if (loadFailure_) {
    loadFailure_->setHidden(false);
    return;
  }
  const double width = faces_->bounds().size.width;
  loadFailure_ = std::make_shared<ui::View>(ui::Rect(0, 0, width, 120));
  auto message = std::make_shared<ui::Label>(ui::Rect(20, 20, width - 40, 40));
  message->setText(kLoadFailed);
  message->setNumberOfLines(2);
  message->setFont(ui::Font::system(15));
  message->setTextAlignment(ui::TextAlignment::Center);
  loadFailure_->addSubview(message);
  auto retry = std::make_shared<ui::Button>(ui::Rect((width - 100) / 2, 70, 100, 34));
  retry->setTitle(kRetry);
  retry->setTitleFont(ui::Font::named("Helvetica-Bold", 14));
  retry->setBackgroundImage(ui::Image::named("btnBackgroud1.png"));
  // Retry hides the panel first so that a new failure can show it again.
  retry->addTarget(ui::ControlEvent::TouchUpInside, [this](ui::Control&) {
    loadFailure_->setHidden(true);
    loadCities();
  });
  loadFailure_->addSubview(retry);
  faces_->addSubview(loadFailure_);
}

void WDRSelectCityController::finishLoading(std::vector<WDRCity> cities, bool reachable) {
  ui::removeWaitView();
  // On a first start there is nothing else to choose from: the user is told
  // and may try again, instead of facing an empty screen.
  if (reachable && isLogin_ && cities.empty()) {
    showLoadFailure();
    return;
  }
  citysList_ = std::move(cities);
  hotArray_.clear();
  // hotArray_ is filled before the pinyin sort, so the grid keeps catalogue order until located
  // sorts it by distance. The current city is left out of the grid.
  for (const auto& city : citysList_) {
    if (city.isRecome == 1 && !(currentCity_ && currentCity_->cityId == city.cityId))
      hotArray_.push_back(city);
  }
  sortByPinyin(citysList_);
  if (reachable) {
    // Each reachable load, including a retry, asks for a manager and starts updates. Only the
    // first fix is used, because of fixed_.
    locationManager_ = WDRSysConfig::getElecLocationManager(this);
    locationManager_->startUpdatingLocation();
  }
  buildRecentRow();
  buildGrid();
  table_->reloadData();
}

void WDRSelectCityController::buildRecentRow() {
  // The old buttons are removed so that a reload does not stack new buttons over them.
  for (auto& button : recentButtons_)
    button->removeFromSuperview();
  recentButtons_.clear();
  auto history = WDRCityDao().getHistoryCitys();
  if (history.size() > 3) history.resize(3);
  // The first button starts at 115, right of the position button (5 to 110). Each width is capped
  // at 65, with a 5 gap between buttons. For example, widths 40, 65 and 50 give x positions 115,
  // 160 and 230.
  double x = kRecentLeft;
  const ui::Font font = ui::Font::named("Helvetica-Bold", 14);
  for (const auto& city : history) {
    const std::string name = city.cityName.value_or("");
    const double w = std::min(65.0, ui::FontMetrics::current().measure(name, font).width);
    auto button = std::make_shared<ui::Button>(ui::Rect(x, 2, w, 31));
    button->setTitle(name);
    button->setTitleFont(font);
    button->setTitleColor(palette::kHighlight);
    button->setTag(city.cityId);
    button->addTarget(ui::ControlEvent::TouchUpInside, [this](ui::Control& sender) {
      auto& b = static_cast<ui::Button&>(sender);
      if (b.currentTitle().empty()) {
        b.setEnabled(false);
        return;
      }
      choose(b.tag());
    });
    recentRow_->addSubview(button);
    recentButtons_.push_back(button);
    x += w + 5;
  }
}

void WDRSelectCityController::buildGrid() {
  // The whole grid is rebuilt each time, both after loading and after located changes the order
  // and distances.
  grid_->removeAllSubviews();
  const double width = grid_->frame().width();
  const double tileWidth = width / 3;
  const std::string dimg = WDRSysConfig::getWebDimg().value_or("");
  for (std::size_t i = 0; i < hotArray_.size(); ++i) {
    const auto& city = hotArray_[i];
    // There are three columns. Tile i goes to column i % 3 and row i / 3. For example, i = 4 is at
    // x = tileWidth and y = 103.
    const double x = static_cast<double>(i % 3) * tileWidth;
    const double y = static_cast<double>(i / 3) * kGridRowHeight;
    auto tile = std::make_shared<ui::Button>(ui::Rect(x, y, tileWidth, kGridRowHeight));
    tile->setTag(city.cityId);
    tile->setAccessibilityLabel(city.cityName.value_or(""));
    const std::int32_t id = city.cityId;
    tile->addTarget(ui::ControlEvent::TouchUpInside, [this, id](ui::Control&) { choose(id); });
    auto thumb = std::make_shared<ui::ImageView>(ui::Rect(8, 5, tileWidth - 16, 70));
    thumb->setUserInteractionEnabled(false);
    if (!city.thumbImg || city.thumbImg->empty()) {
      thumb->setImage(ui::Image::named("img_none.jpg"));
    } else {
      setImageWithURL(thumb, dimg + *city.thumbImg, ui::Image::named("img_none.jpg"));
    }
    tile->addSubview(thumb);
    auto badge = std::make_shared<ui::ImageView>(ui::Rect(tileWidth - 44, 5, 36, 30));
    badge->setImage(ui::Image::named("spotDistance.png"));
    badge->setUserInteractionEnabled(false);
    // Until a fix arrives, latitude_ and longitude_ are 0,0, so the first build shows empty
    // badges.
    auto [number, unit] = distanceTexts(latitude_, longitude_, city);
    auto numberLabel = std::make_shared<ui::Label>(ui::Rect(0, 2, 36, 14));
    numberLabel->setFont(ui::Font::boldSystem(11));
    numberLabel->setTextAlignment(ui::TextAlignment::Center);
    numberLabel->setTextColor(ui::kWhite);
    numberLabel->setText(number);
    badge->addSubview(numberLabel);
    auto unitLabel = std::make_shared<ui::Label>(ui::Rect(0, 16, 36, 12));
    unitLabel->setFont(ui::Font::system(9));
    unitLabel->setTextAlignment(ui::TextAlignment::Center);
    unitLabel->setTextColor(ui::kWhite);
    unitLabel->setText(unit);
    badge->addSubview(unitLabel);
    tile->addSubview(badge);
    auto name = std::make_shared<ui::Label>(ui::Rect(0, 78, tileWidth, 20));
    name->setTextAlignment(ui::TextAlignment::Center);
    name->setFont(ui::Font::system(14));
    name->setText(city.cityName.value_or(""));
    tile->addSubview(name);
    grid_->addSubview(tile);
  }
  // The content height is the number of rows, rounded up, times 103. For example, 7 cities make 3
  // rows and a height of 309.
  const double rows = std::ceil(static_cast<double>(hotArray_.size()) / 3.0);
  grid_->setContentSize(ui::Size{width, rows * kGridRowHeight});
}

std::shared_ptr<ui::TableViewCell> WDRSelectCityController::cellForRow(ui::TableView& table,
                                                                       ui::IndexPath indexPath) {
  auto cell = table.dequeueReusableCell("city");
  if (!cell) cell = std::make_shared<ui::TableViewCell>(ui::CellStyle::Subtitle, "city");
  // Section 0 is the main list and section 1 holds further matches; at() throws for a row past the
  // end.
  const auto& city =
      (indexPath.section == 0 ? citysList_ : furtherCitys_).at(static_cast<std::size_t>(indexPath.row));
  cell->setBackgroundImage(ui::Image::named("cellbg.png"));
  cell->setSelected(false);
  cell->textLabel().setText(city.cityName.value_or(""));
  if (auto* detail = cell->detailTextLabel()) {
    detail->setNumberOfLines(2);
    detail->setText(city.intro.value_or(""));
  }
  // The thumbnail is the row's accessory, at its right, so the name and the
  // two-line introduction end before it; a reused row's pending download
  // cannot land in it (the view waits for its latest address only).
  std::shared_ptr<ui::ImageView> thumb;
  if (auto* existing = cell->accessoryView()) {
    // A reused cell's accessory was set to an ImageView by this method, which the cast relies on.
    thumb = std::static_pointer_cast<ui::ImageView>(existing->shared_from_this());
  } else {
    thumb = std::make_shared<ui::ImageView>(ui::Rect(0, 0, 65, 65));
    cell->setAccessoryView(thumb);
  }
  if (city.thumbImg && !city.thumbImg->empty()) {
    setImageWithURL(thumb, WDRSysConfig::getWebDimg().value_or("") + *city.thumbImg);
  } else {
    // The empty address replaces any pending one, so a download still running for the row's
    // previous city is not shown.
    thumb->setImageURL("", {});
  }
  return cell;
}

void WDRSelectCityController::didSelectRow(ui::TableView& table, ui::IndexPath indexPath) {
  if (auto* cell = table.cellForRow(indexPath)) cell->setBackgroundImage(ui::Image::named("cellSelbg.png"));
  // The city is copied, so stamping the date leaves citysList_ unchanged.
  auto city =
      (indexPath.section == 0 ? citysList_ : furtherCitys_).at(static_cast<std::size_t>(indexPath.row));
  city.historyDate = WDRStatTime::dateTime(platform::ctx().clock->wallNow());
  WDRCityDao dao;
  // Only a city already stored gets the new history date; a city not in the store is not added.
  if (dao.isExistCity(city.cityId)) dao.update(city);
  choose(city.cityId);
}

std::optional<std::string> WDRSelectCityController::titleForHeader(ui::TableView&, int section) {
  if (section == 1) return std::string(kFurtherMatchesHeader);
  return std::nullopt;
}

void WDRSelectCityController::choose(std::int32_t cityId) {
  ui::showWaitView(std::nullopt);
  auto& services = app_.services<ShellServices>();
  auto refresh = services.requestChannelList;
  choice_.run(
      [refresh, cityId] {
        WDRAppCache::changeCurrentCity(cityId);
        if (refresh) refresh(cityId, 0);
      },
      [this] {
        ui::removeWaitView();
        if (isLogin_) {
          PortalController::pushTabFrame(app_, *this, true);
        } else {
          // The delegate is read into a local before dismissing, so the call that follows does not
          // read a member after the dismissal.
          auto* delegate = delegate_;
          dismissModalViewController(true);
          if (delegate) delegate->changeCity();
        }
      },
      [] { ui::removeWaitView(); });
}

void WDRSelectCityController::rightButtonTitle(const std::string& title) {
  // The item is replaced rather than retitled, and each new item is bound to the toggle again.
  rightItem_ = ui::BarButtonItem::withTitle(title, [this] { toggleListAndGrid(); });
  navigationItem().setRightBarButtonItem(rightItem_);
}

void WDRSelectCityController::showList(bool list) {
  cellList_ = list;
  table_->setHidden(!list);
  grid_->setHidden(list);
  // The label shows only on the list face, after a search, when both result lists are empty.
  nothingFound_->setHidden(!list || !searched_ || !citysList_.empty() || !furtherCitys_.empty());
  if (list) {
    rightButtonTitle("推荐");
    table_->reloadData();
  } else {
    rightButtonTitle("列表");
  }
}

void WDRSelectCityController::toggleListAndGrid() {
  // The search is closed first, so the cover and keyboard do not stay over the flipping face.
  closeSearch();
  const bool list = !cellList_;
  // The direction follows the target face: flipping from the right opens the list, and flipping
  // from the left returns to the grid. The state changes inside the transition callback.
  ui::Animator::current().transition(
      *faces_, list ? ui::ViewTransition::FlipFromRight : ui::ViewTransition::FlipFromLeft, kFlipSeconds,
      [this, list] { showList(list); });
}

void WDRSelectCityController::openSearch() {
  // The cover spans only the faces area, leaving the search bar and the recent row usable.
  if (!cover_.isShown()) cover_.show(*view(), faces_->frame());
  searchBar_->setShowsCancelButton(true);
  auto& cancel = searchBar_->cancelButton();
  // The cancel button is relabelled as the search button and stays enabled only while there is
  // text, which textDidChange keeps up to date.
  cancel.setTitle("搜索");
  cancel.setBackgroundImage(ui::Image::named("btnBackgroud1.png"));
  cancel.setEnabled(!searchBar_->text().empty());
}

void WDRSelectCityController::closeSearch() {
  cover_.hide();
  searchBar_->setShowsCancelButton(false);
  searchBar_->resignFirstResponder();
}

void WDRSelectCityController::searchBarTextDidBeginEditing(ui::SearchBar&) {
  openSearch();
}

void WDRSelectCityController::textDidChange(ui::SearchBar&, const std::string& text) {
  searchBar_->cancelButton().setEnabled(!text.empty());
}

void WDRSelectCityController::searchButtonClicked(ui::SearchBar&) {
  closeSearch();
  search(searchBar_->text());
}

// Because the cancel button was relabelled, tapping it runs the same search as the keyboard's
// search key.
void WDRSelectCityController::cancelButtonClicked(ui::SearchBar&) {
  closeSearch();
  search(searchBar_->text());
}

void WDRSelectCityController::search(const std::string& keyword) {
  ui::showWaitView(std::nullopt);
  // Both modes search the update list, not the full catalogue.
  auto load = app_.services<ShellServices>().getCitysByUpdate;
  // A newer search replaces an older one still running: its answer is dropped.
  search_.run([load, keyword] { return searchCities(load ? load() : std::vector<WDRCity>{}, keyword); },
              [this](CitySearchResult found) {
                ui::removeWaitView();
                // Search results replace citysList_, so the list keeps showing results until the
                // next load. hotArray_ and the grid are untouched.
                citysList_ = std::move(found.cities);
                furtherCitys_ = std::move(found.further);
                // searched_ is never reset, so later empty lists also show the no-city label.
                searched_ = true;
                showList(true);
              },
              [] { ui::removeWaitView(); });
}

void WDRSelectCityController::didUpdateToLocation(platform::LocationManager& manager,
                                                  const platform::Location& newLocation,
                                                  const std::optional<platform::Location>&) {
  // Only the first fix is used; updates stop right away and the coordinates stay fixed for this
  // screen.
  if (fixed_) return;
  fixed_ = true;
  manager.stopUpdatingLocation();
  latitude_ = newLocation.latitude;
  longitude_ = newLocation.longitude;
  auto geocode = app_.services<ShellServices>().reverseGeocode;
  geocoding_.run(
      [geocode, newLocation] {
        return geocode ? geocode(newLocation.latitude, newLocation.longitude) : std::nullopt;
      },
      [this](std::optional<std::string> name) { located(name); });
}

void WDRSelectCityController::located(const std::optional<std::string>& cityName) {
  const WDRCity* found = nullptr;
  if (cityName) {
    for (const auto& city : citysList_) {
      // The match is exact after uppercasing the pinyin. For example, "xian" becomes "XIAN" and
      // matches only a geocoded name of "XIAN".
      if (city.pinyin && upper(*city.pinyin) == *cityName) {
        found = &city;
        break;
      }
    }
  }
  if (found) {
    // The match is copied into currentCity_ before anything else reads citysList_.
    currentCity_ = std::make_shared<const WDRCity>(*found);
    positionButton_->setTitle(found->cityName.value_or(""));
    positionButton_->setTitleColor(palette::kHighlight);
    positionButton_->setTag(found->cityId);
    // A touch on the still blank button disabled it; now it chooses the city.
    positionButton_->setEnabled(true);
  } else {
    positionButton_->setTitle(kLocateFailed);
    // Tag 0 with a failure title makes the next tap disable the button.
    positionButton_->setTag(0);
  }
  // Distances are computed for every grid city, and a stable sort puts the nearest first while
  // ties keep their order. The current city excluded at load time stays excluded.
  for (auto& city : hotArray_) {
    city.distance = platform::geodesicDistance(latitude_, longitude_, city.latitude, city.longitude);
  }
  std::stable_sort(hotArray_.begin(), hotArray_.end(),
                   [](const WDRCity& a, const WDRCity& b) { return a.distance < b.distance; });
  buildGrid();
}

void WDRSelectCityController::didFailWithError(platform::LocationManager& manager,
                                               platform::LocationError error) {
  logLocationError(error);
  manager.stopUpdatingLocation();
  // A later update is ignored, so the badges stay empty and the position button stays blank.
  fixed_ = true;
}

}  // namespace wandora
