/*
 * Shows the member's favourite channels in a table under a search bar. Each appearance syncs and
 * reloads the list in the background into favourites_, while the table always draws shown_, which
 * holds either that full list or the results of a keyword search. Starting to edit the search bar
 * lays a dimming cover over the table. The search itself runs only when the search or cancel
 * button is pressed, and it queries the channel store once per favourite. A label over the table
 * says when there are no favourites or no matches.
 */
#include "screens/member/WDRPersonMyFavorController.h"

#include <algorithm>

#include "core/WDRSysConfig.h"
#include "geo/WDRPositionSession.h"
#include "screens/common/AppContext.h"
#include "screens/member/FavouriteOpening.h"
#include "screens/member/FavouritesServices.h"
#include "screens/member/WDRPersonHouseCell.h"
#include "server/WDRMemberSession.h"
#include "store/dao/WDRChannelDao.h"
#include "ui/BackButton.h"
#include "ui/NotificationCenter.h"
#include "ui/ScreenHelpers.h"

namespace wandora {
namespace {

constexpr const char* kEmpty = "您还未收藏内容";
constexpr const char* kNotFound = "很抱歉，未找到您需要的信息";
constexpr double kSearchHeight = 44;

}  // namespace

WDRPersonMyFavorController::WDRPersonMyFavorController(AppContext& app) : app_(app) {
  setTitle("我的收藏");
}

void WDRPersonMyFavorController::viewDidLoad() {
  ui::BackButton::install(*this);
  auto root = view();
  const double width = root->bounds().width();
  const double height = root->bounds().height();
  if (auto bg = WDRSysConfig::getValueWithKey("noteBgImg", "noteType"))
    root->setBackgroundImage(ui::Image::named(*bg));
  auto strip = std::make_shared<ui::ImageView>(ui::Image::named("searchbg.png"));
  strip->setFrame(ui::Rect(0, 0, width, kSearchHeight));
  root->addSubview(strip);
  searchBar_ = std::make_shared<ui::SearchBar>(ui::Rect(0, 0, width, kSearchHeight));
  searchBar_->setDelegate(this);
  searchBar_->setAccessibilityLabel("搜索收藏");  // the field shows no text of its own
  root->addSubview(searchBar_);
  // The table fills the rest of the view: in a 480-point-high view it starts at y 44 and is 436
  // high.
  table_ = std::make_shared<ui::TableView>(ui::Rect(0, kSearchHeight, width, height - kSearchHeight));
  table_->setAutoresizingMask(ui::kFlexibleWidth | ui::kFlexibleHeight);
  table_->setBackgroundColor(ui::kClear);
  table_->rowHeight = kRowHeight;
  table_->setDataSource(this);
  table_->setDelegate(this);
  root->addSubview(table_);
  notice_ = std::make_shared<ui::Label>(ui::Rect(0, kSearchHeight, width, 30));
  notice_->setTextAlignment(ui::TextAlignment::Center);
  notice_->setFont(ui::Font::named("Helvetica", 14));
  notice_->setHidden(true);
  root->addSubview(notice_);
}

void WDRPersonMyFavorController::viewWillAppear(bool) {
  ui::NotificationCenter::defaultCenter().post("HiddenTab");
  ui::showWaitView(std::nullopt);
  auto& services = app_.services<FavouritesServices>();
  // Runs on every appearance, so coming back from an opened favourite refreshes the list, and the
  // table resets to all favourites even if the search bar still holds a keyword.
  load_.run(
      [sync = services.syncHouseContentList, list = services.favouriteChannels,
       member = WDRMemberSession::memberId()] {
        // The sync runs only for a nonzero member id, but the list is still read when the id is 0,
        // and a missing list service yields an empty vector.
        if (sync && member != 0) sync(member);
        return list ? list(member) : std::vector<WDRChannel>{};
      },
      [this](std::vector<WDRChannel> channels) {
        ui::removeWaitView();
        favourites_ = std::move(channels);
        show(favourites_);
        if (favourites_.empty()) showNotice(kEmpty);
      },
      [] { ui::removeWaitView(); });
}

void WDRPersonMyFavorController::viewDidDisappear(bool) {
  ui::NotificationCenter::defaultCenter().post("ShowTab");
}

void WDRPersonMyFavorController::show(std::vector<WDRChannel> channels) {
  shown_ = std::move(channels);
  // Each new list first hides the notice, and callers show it again when the list they passed is
  // empty.
  notice_->setHidden(true);
  table_->reloadData();
}

void WDRPersonMyFavorController::showNotice(const char* text) {
  notice_->setText(text);
  notice_->setHidden(false);
  // Raised so it stays above views added later, such as the search cover.
  view()->bringSubviewToFront(notice_.get());
}

std::shared_ptr<ui::TableViewCell> WDRPersonMyFavorController::cellForRow(ui::TableView& table,
                                                                          ui::IndexPath indexPath) {
  auto cell = std::dynamic_pointer_cast<WDRPersonHouseCell>(
      table.dequeueReusableCell(WDRPersonHouseCell::kReuseIdentifier));
  if (!cell) {
    cell = std::make_shared<WDRPersonHouseCell>();
    // The card is hidden only when a cell is first built, and reused cells keep that setting.
    cell->showCard(false);
  }
  const auto& channel = shown_.at(static_cast<std::size_t>(indexPath.row));
  cell->showChannel(channel, WDRPositionSession::coordinate());
  // Missing parts become empty strings, so a name "X" with no city gives "X()".
  cell->showTitle(channel.name.value_or("") + "(" + channel.cityName.value_or("") + ")");
  return cell;
}

void WDRPersonMyFavorController::didSelectRow(ui::TableView& table, ui::IndexPath indexPath) {
  table.deselectRow(indexPath);
  // The row indexes shown_, so during a search the tapped result is opened, not the favourite at
  // that position.
  openFavourite(app_, *this, open_, shown_.at(static_cast<std::size_t>(indexPath.row)), false);
}

void WDRPersonMyFavorController::openSearch() {
  if (!cover_) {
    cover_ = std::make_shared<ui::Button>();
    cover_->setBackgroundColor(ui::Color{0, 0, 0, 0.4});
    cover_->addTarget(ui::ControlEvent::TouchUpInside, [this](ui::Control&) { closeSearch(); });
  }
  // Re-framed on each open to match the table's current frame, and added only if it is not already
  // in the view.
  cover_->setFrame(table_->frame());
  if (!cover_->superview()) view()->addSubview(cover_);
  searchBar_->setShowsCancelButton(true);
  auto& cancel = searchBar_->cancelButton();
  // The cancel button is retitled as a search button, which is why cancelButtonClicked also runs
  // the search.
  cancel.setTitle("搜索");
  cancel.setBackgroundImage(ui::Image::named("btnBackgroud1.png"));
}

void WDRPersonMyFavorController::closeSearch() {
  if (cover_) cover_->removeFromSuperview();
  searchBar_->setShowsCancelButton(false);
  searchBar_->resignFirstResponder();
}

// An empty keyword restores the full list with its empty notice instead of querying the store.
void WDRPersonMyFavorController::search(const std::string& keyword) {
  if (keyword.empty()) {
    show(favourites_);
    if (favourites_.empty()) showNotice(kEmpty);
    return;
  }
  std::vector<WDRChannel> found;
  WDRChannelDao channels;
  for (const auto& favourite : favourites_) {
    for (auto& channel : channels.searchChannelsByChannelId(favourite.channelId, keyword)) {
      // A result without a city name takes its favourite's, so the title still shows a city.
      if (!channel.cityName || channel.cityName->empty()) channel.cityName = favourite.cityName;
      found.push_back(std::move(channel));
    }
  }
  // The sort is stable, so results with equal orderId keep the order of the favourites: orderIds
  // 3, 1, 3 show as 1, 3, 3, with the two 3s in their first order.
  std::stable_sort(found.begin(), found.end(),
                   [](const WDRChannel& a, const WDRChannel& b) { return a.orderId < b.orderId; });
  show(std::move(found));
  // This checks shown_, which now holds the results, so an empty search shows the not-found
  // notice, not the empty-favourites one.
  if (shown_.empty()) showNotice(kNotFound);
}

void WDRPersonMyFavorController::searchBarTextDidBeginEditing(ui::SearchBar&) {
  openSearch();
}

void WDRPersonMyFavorController::searchButtonClicked(ui::SearchBar&) {
  closeSearch();
  search(searchBar_->text());
}

void WDRPersonMyFavorController::cancelButtonClicked(ui::SearchBar&) {
  closeSearch();
  search(searchBar_->text());
}

}  // namespace wandora
