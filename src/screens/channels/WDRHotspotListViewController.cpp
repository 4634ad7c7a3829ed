/*
 * Shows hotspots with a search bar, five type toggles, four sort buttons and a pull-to-refresh
 * table. Rows start as the opener's list or, if that is empty, as the session's hotspots fetched
 * in the background; both are ordered by distance when a position is known. Toggles, sort buttons
 * and pulls run search, which refilters the session hotspots by the selected types. The search bar
 * runs localSearch, which can also fill a second section of further matches. Picking a row fetches
 * the full hotspot and opens it only when it is downloaded, and the locate button refreshes the
 * stored position.
 */
#include "screens/channels/WDRHotspotListViewController.h"

#include <algorithm>
#include <filesystem>

#include "core/WDRSysConfig.h"
#include "geo/Distance.h"
#include "geo/LocationErrors.h"
#include "geo/WDRPositionSession.h"
#include "platform/Context.h"
#include "screens/channels/ChannelOpener.h"
#include "screens/channels/ChannelsServices.h"
#include "screens/channels/WDRHotspotListViewCell.h"
#include "screens/channels/WDROFHotspotListViewCell.h"
#include "screens/common/AppContext.h"
#include "screens/common/AppPalette.h"
#include "screens/common/DownloadedCommentary.h"
#include "screens/common/FurtherMatches.h"
#include "screens/common/ScreenNames.h"
#include "server/WDRAppCache.h"
#include "server/WDRHelpStrAPI.h"
#include "ui/Alert.h"
#include "ui/BackButton.h"
#include "ui/NavigationController.h"
#include "ui/ScreenHelpers.h"

namespace wandora {
namespace {

// The order the selected type codes are collected in.
constexpr int kTagOrder[5] = {2, 3, 5, 4, 1};
// Search bar, type buttons, then the sort bar above the rows.
constexpr int kSortTagBase = 10;
// The sort bar sits at 84, just under the type buttons that end at 82, and the table starts 2
// points below the sort bar, at 116.
constexpr double kSortTop = 84, kSortHeight = 30, kRowsTop = kSortTop + kSortHeight + 2;

// Without a known position the list keeps its given order; otherwise sortByDistance reorders it.
std::vector<WDRHotspot> byDistance(std::vector<WDRHotspot> list,
                                   const std::optional<platform::Location>& at) {
  if (!at) return list;
  return sortByDistance(std::move(list), *at);
}

}  // namespace

WDRHotspotListViewController::WDRHotspotListViewController(AppContext& app, const HotspotListArguments& args)
    : app_(app), hotspots_(args.hotspots), tags_(args.tags), searchText_(args.searchText) {
  setTitle(kTitle);
  hidesBottomBarWhenPushed = true;
}

// Detaching the delegate and stopping updates keeps the location manager from calling back into a
// destroyed controller; any commentary still playing is stopped too.
WDRHotspotListViewController::~WDRHotspotListViewController() {
  if (locationManager_) {
    locationManager_->setDelegate(nullptr);
    locationManager_->stopUpdatingLocation();
  }
  if (player_) player_->stop();
}

void WDRHotspotListViewController::viewDidLoad() {
  ui::BackButton::install(*this);
  auto city = WDRAppCache::getCurrentCity();
  currentCityId_ = city ? city->cityId : 0;
  currentCoordinate_ = WDRPositionSession::coordinate();
  // Whether the opener passed hotspots is decided before sorting, because that alone chooses
  // between showing them and fetching the session's list below.
  const bool given = !hotspots_.empty();
  hotspots_ = byDistance(std::move(hotspots_), currentCoordinate_);

  auto root = view();
  const auto bounds = root->bounds();
  searchBar_ = std::make_shared<ui::SearchBar>(ui::Rect(0, 0, bounds.size.width, 44));
  searchBar_->setText(searchText_);
  searchBar_->setDelegate(this);
  root->addSubview(searchBar_);
  buildTypeButtons();
  buildSortButtons();
  table_ = std::make_shared<ui::TableView>(
      ui::Rect(0, kRowsTop, bounds.size.width, bounds.size.height - kRowsTop));
  table_->setAutoresizingMask(ui::kFlexibleWidth | ui::kFlexibleHeight);
  table_->alwaysBounceVertical = true;
  table_->setDataSource(this);
  table_->setDelegate(this);
  root->addSubview(table_);
  header_ = WDRTableHeaderView::initWithScrollView(*table_);
  header_->delegate = this;
  header_->isRefreshEnable = true;
  header_->isLoadEnable = true;
  header_->setTitleImage("icon.png");
  // A navigation-bar button shows or hides the search header.
  auto toggle = std::make_shared<ui::Button>(ui::Rect(0, 0, 30, 30));
  toggle->setImage(ui::Image::named("hometabs_icon_b_2n.png"));
  toggle->setAccessibilityLabel("搜索");  // pictures only: named for tours and screen readers
  toggle->addTarget(ui::ControlEvent::TouchUpInside,
                    [this](ui::Control&) { searchBar_->setHidden(!searchBar_->hidden()); });
  locateButton_ = std::make_shared<ui::Button>(ui::Rect(0, 0, 30, 30));
  locateButton_->setImage(ui::Image::named("032302.png"));
  locateButton_->setAccessibilityLabel("更新位置");
  locateButton_->addTarget(ui::ControlEvent::TouchUpInside, [this](ui::Control&) { askToLocate(); });
  auto items = std::make_shared<ui::View>(ui::Rect(0, 0, 70, 30));
  toggle->setFrame(ui::Rect(0, 0, 30, 30));
  locateButton_->setFrame(ui::Rect(38, 0, 30, 30));
  items->addSubview(toggle);
  items->addSubview(locateButton_);
  navigationItem().setRightBarButtonItem(ui::BarButtonItem::withView(items));
  // Without the opener's hotspots the rows are the session's, which may have
  // to come from the server: fetched off the interface thread.
  if (!given) {
    ui::showWaitView(std::nullopt, WDRHelpStrAPI::randomString());
    // Only the service function and a copy of the position go to the background task. The table is
    // refilled when it completes, and a failure just removes the wait view, leaving the list
    // empty.
    searchWork_.run([all = app_.services<ChannelsServices>().sessionHotspots,
                     at = currentCoordinate_] { return byDistance(all(), at); },
                    [this](std::vector<WDRHotspot> rows) {
                      ui::removeWaitView();
                      hotspots_ = std::move(rows);
                      table_->reloadData();
                    },
                    [] { ui::removeWaitView(); });
  }
}

void WDRHotspotListViewController::buildTypeButtons() {
  const double width = view()->bounds().size.width;
  for (int code = 1; code <= 5; ++code) {
    auto button = std::make_shared<ui::Button>(ui::Rect((code - 1) * width / 5, 46, width / 5, 36));
    button->setTitle(kTypeTitles[code - 1]);
    button->setTitleFont(ui::Font::system(14));
    button->setTitleColor(palette::kSecondaryText);
    button->setTitleColor(ui::rgb(204, 102, 0), ui::ControlState::Selected);
    button->setTag(code);
    // A type starts selected when its code, as text, is among the tags the opener passed. A tap
    // flips the selection and reruns the filtered search.
    button->setSelected(std::find(tags_.begin(), tags_.end(), std::to_string(code)) != tags_.end());
    button->addTarget(ui::ControlEvent::TouchUpInside, [this](ui::Control& control) {
      control.setSelected(!control.selected());
      search(false);
    });
    view()->addSubview(button);
    typeButtons_.push_back(button);
  }
}

void WDRHotspotListViewController::buildSortButtons() {
  const double width = view()->bounds().size.width;
  auto bar = std::make_shared<ui::View>(ui::Rect(0, kSortTop, width, kSortHeight));
  bar->setBackgroundColor(palette::kBar);
  bar->setAutoresizingMask(ui::kFlexibleWidth);
  for (int code = 1; code <= 4; ++code) {
    auto button = std::make_shared<ui::Button>(ui::Rect((code - 1) * width / 4, 0, width / 4, kSortHeight));
    button->setTitle(kSortTitles[code - 1]);
    button->setTitleFont(ui::Font::system(13));
    button->setTitleColor(palette::kSecondaryText);
    button->setTitleColor(palette::kHighlight, ui::ControlState::Selected);
    button->setTag(kSortTagBase + code);  // the type buttons' tags are their codes
    button->setSelected(code == orderType_);
    button->addTarget(ui::ControlEvent::TouchUpInside, [this, code](ui::Control&) { chooseSort(code); });
    bar->addSubview(button);
    sortButtons_.push_back(button);
  }
  view()->addSubview(bar);
}

void WDRHotspotListViewController::chooseSort(int code) {
  orderType_ = code;
  // Exactly one sort button stays selected: the one tagged 10 plus the chosen code, so code 3
  // selects tag 13.
  for (auto& button : sortButtons_)
    button->setSelected(button->tag() == kSortTagBase + code);
  search(false);
}

void WDRHotspotListViewController::viewWillAppear(bool animated) {
  (void)animated;
  auto city = WDRAppCache::getCurrentCity();
  // If the current city changed while this screen was away, the list is stale. The stack then
  // returns to its root without animation and nothing else is set up.
  if ((city ? city->cityId : 0) != currentCityId_) {
    if (auto* nav = navigationController()) nav->popToRootViewController(false);
    return;
  }
  locateButton_->setHidden(false);
}

void WDRHotspotListViewController::viewWillDisappear(bool animated) {
  (void)animated;
  // The locate button lives in the navigation bar, so it is hidden while another screen is on top;
  // any playing commentary also stops.
  locateButton_->setHidden(true);
  if (player_) player_->stop();
}

void WDRHotspotListViewController::search(bool fromPull) {
  // Tags are rebuilt from the buttons in kTagOrder order, not by code: with types 1 and 3
  // selected, tags_ becomes {"3", "1"}.
  tags_.clear();
  for (int code : kTagOrder)
    if (typeButtons_[static_cast<std::size_t>(code - 1)]->selected()) tags_.push_back(std::to_string(code));
  ui::showWaitView(std::nullopt, WDRHelpStrAPI::randomString());
  const int numb = numb_;
  searchWork_.run(
      [all = app_.services<ChannelsServices>().sessionHotspots, tags = tags_, at = currentCoordinate_, numb] {
        std::vector<WDRHotspot> kept;
        for (auto& h : byDistance(all(), at))
          if (std::find(tags.begin(), tags.end(), std::to_string(h.hotspotTypeId)) != tags.end())
            kept.push_back(std::move(h));
        // Rows are capped at numb_ pages of kPageSize, and only when there is more than one page.
        // With numb_ at 2, a filtered list longer than 2 × kPageSize keeps only its first 2 ×
        // kPageSize rows.
        const std::size_t limit = static_cast<std::size_t>(numb) * kPageSize;
        if (kept.size() > static_cast<std::size_t>(kPageSize) && kept.size() > limit) kept.resize(limit);
        return kept;
      },
      [this, fromPull](std::vector<WDRHotspot> kept) {
        ui::removeWaitView();
        hotspots_ = std::move(kept);
        // A type or sort search drops the further matches a keyword search left behind.
        further_.clear();
        table_->reloadData();
        // The header's loading state ends after a pull on both success and failure; otherwise it
        // would keep spinning.
        if (fromPull) header_->tableHeaderViewDidFinishLoading(*table_);
      },
      [this, fromPull] {
        ui::removeWaitView();
        if (fromPull) header_->tableHeaderViewDidFinishLoading(*table_);
      });
}

// A refresh pull and a load pull both grow the page count by one before searching, so either pull
// can bring in more rows.
void WDRHotspotListViewController::tableHeaderViewShouldStartRefresh(WDRTableHeaderView&) {
  ++numb_;
  search(true);
}

void WDRHotspotListViewController::tableHeaderViewShouldStartLoad(WDRTableHeaderView&) {
  ++numb_;
  search(true);
}

void WDRHotspotListViewController::scrollViewDidScroll(ui::ScrollView& scrollView) {
  if (header_) header_->tableHeaderViewDidScroll(scrollView);
}

void WDRHotspotListViewController::scrollViewDidEndDragging(ui::ScrollView& scrollView, bool) {
  if (header_) header_->tableHeaderViewDidEndDragging(scrollView);
}

std::shared_ptr<ui::TableViewCell> WDRHotspotListViewController::cellForRow(ui::TableView& table,
                                                                            ui::IndexPath indexPath) {
  const auto& hotspot = *hotspotAt(indexPath);
  // The cell kind follows reachability at the moment the row is drawn. Online rows show the
  // picture and shortened text, and offline rows get a play action for the downloaded commentary.
  if (WDRSysConfig::isNetworkReachable()) {
    auto cell = std::dynamic_pointer_cast<WDRHotspotListViewCell>(
        table.dequeueReusableCell(WDRHotspotListViewCell::kReuseIdentifier));
    if (!cell) cell = std::make_shared<WDRHotspotListViewCell>();
    cell->setHotspot(hotspot);
    return cell;
  }
  auto cell = std::dynamic_pointer_cast<WDROFHotspotListViewCell>(
      table.dequeueReusableCell(WDROFHotspotListViewCell::kReuseIdentifier));
  if (!cell) cell = std::make_shared<WDROFHotspotListViewCell>();
  cell->setHotspot(hotspot);
  // The hotspot is captured by value, so the play action does not depend on hotspots_ keeping that
  // row in place.
  cell->onPlay = [this, hotspot] { play(hotspot); };
  return cell;
}

void WDRHotspotListViewController::play(const WDRHotspot& hotspot) {
  playDownloadedCommentary(player_, hotspot.audioPath);
}

const WDRHotspot* WDRHotspotListViewController::hotspotAt(ui::IndexPath indexPath) const {
  // Section 0 reads the main rows and section 1 the further matches; a row out of range gives
  // null.
  const auto& rows = indexPath.section == 0 ? hotspots_ : further_;
  if (indexPath.row < 0 || static_cast<std::size_t>(indexPath.row) >= rows.size()) return nullptr;
  return &rows[static_cast<std::size_t>(indexPath.row)];
}

std::optional<std::string> WDRHotspotListViewController::titleForHeader(ui::TableView&, int section) {
  if (section == 1) return std::string(kFurtherMatchesHeader);
  return std::nullopt;
}

void WDRHotspotListViewController::didSelectRow(ui::TableView& table, ui::IndexPath indexPath) {
  table.deselectRow(indexPath, true);
  // opening_ ignores further taps while one hotspot is being fetched; both the success and the
  // failure paths reset it.
  if (opening_) return;
  const WDRHotspot* row = hotspotAt(indexPath);
  if (!row) return;
  opening_ = true;
  const std::int32_t id = row->hotspotId;
  ui::showWaitView(std::nullopt, WDRHelpStrAPI::randomString());
  openWork_.run([get = app_.services<ChannelsServices>().getHotspotById, id] { return get(id); },
                [this](std::optional<WDRHotspot> hotspot) {
                  ui::removeWaitView();
                  opening_ = false;
                  // A hotspot that is missing, or has isDownload other than 1, gets the offline
                  // alert instead of the info screen.
                  if (!hotspot || hotspot->isDownload != 1) return ChannelOpener::showOfflineAlert();
                  setTitle("列表");
                  HotspotArguments args;
                  args.opener = this;
                  args.hotspot = *hotspot;
                  if (auto* nav = navigationController())
                    nav->pushViewController(app_.registry().make(screens::kHotspotsInfo, args), true);
                },
                [this] {
                  ui::removeWaitView();
                  opening_ = false;
                  ChannelOpener::showOfflineAlert();
                });
}

void WDRHotspotListViewController::searchBarTextDidBeginEditing(ui::SearchBar&) {
  // The cover is created once per edit and lies over everything below the 44-point search bar.
  // Tapping it dismisses the keyboard and removes the cover.
  if (cover_) return;
  cover_ = std::make_shared<ui::Button>(view()->bounds());
  cover_->setFrame(ui::Rect(0, 44, view()->bounds().size.width, view()->bounds().size.height - 44));
  cover_->addTarget(ui::ControlEvent::TouchUpInside, [this](ui::Control&) {
    searchBar_->resignFirstResponder();
    cover_->removeFromSuperview();
    cover_.reset();
  });
  view()->addSubview(cover_);
}

void WDRHotspotListViewController::searchButtonClicked(ui::SearchBar& bar) {
  bar.resignFirstResponder();
  // The cover is removed here as well, because the search button ends editing without the cover
  // being tapped.
  if (cover_) {
    cover_->removeFromSuperview();
    cover_.reset();
  }
  localSearch(bar.text());
}

void WDRHotspotListViewController::localSearch(const std::string& text) {
  std::vector<std::string> types;
  for (int code : kTagOrder)
    if (typeButtons_[static_cast<std::size_t>(code - 1)]->selected()) types.push_back(std::to_string(code));
  std::optional<std::string> keywords;
  // Empty text searches by type only, with no keywords, and then no further matches are looked
  // for.
  if (!text.empty()) keywords = text;
  ui::showWaitView(std::nullopt, WDRHelpStrAPI::randomString());
  auto& services = app_.services<ChannelsServices>();
  searchWork_.run(
      [find = services.searchHotspots, further = services.furtherHotspots, city = currentCityId_, types,
       keywords] {
        std::pair<std::vector<WDRHotspot>, std::vector<WDRHotspot>> found;
        found.first = find(city, types, keywords);
        // Further matches need both keywords and a further-search service; otherwise the second
        // list stays empty.
        if (keywords && further) found.second = further(city, types, keywords);
        return found;
      },
      [this](std::pair<std::vector<WDRHotspot>, std::vector<WDRHotspot>> found) {
        ui::removeWaitView();
        hotspots_ = std::move(found.first);
        further_ = std::move(found.second);
        table_->reloadData();
      },
      [] { ui::removeWaitView(); });
}

void WDRHotspotListViewController::askToLocate() {
  auto alert = std::make_shared<ui::Alert>("温馨提示", "是否更新当前位置?", nullptr, std::string("取消"),
                                           std::vector<std::string>{"确定"});
  // The confirm button's index is looked up once so that the handler reacts to that button alone;
  // cancel does nothing.
  const int ok = alert->indexOfButton("确定");
  alert->onButton = [this, ok](int index) {
    if (index != ok) return;
    ui::showWaitView(std::nullopt, WDRHelpStrAPI::randomString());
    // The location manager is created on the first confirmed request, with this controller passed
    // in, and reused after that.
    if (!locationManager_) locationManager_ = WDRSysConfig::getElecLocationManager(this);
    locationManager_->startUpdatingLocation();
  };
  alert->show();
}

void WDRHotspotListViewController::didUpdateToLocation(platform::LocationManager& manager,
                                                       const platform::Location& newLocation,
                                                       const std::optional<platform::Location>&) {
  // One fix is enough: updates stop on the first location, which becomes the session position.
  manager.stopUpdatingLocation();
  WDRPositionSession::setCoordinate(newLocation);
  table_->reloadData();  // the distances shown are not recomputed
  ui::removeWaitView();
}

void WDRHotspotListViewController::didFailWithError(platform::LocationManager& manager,
                                                    platform::LocationError error) {
  // A failure also stops updates, logs the error and removes the wait view, leaving the position
  // as it was.
  manager.stopUpdatingLocation();
  logLocationError(error);
  ui::removeWaitView();
}

}  // namespace wandora
