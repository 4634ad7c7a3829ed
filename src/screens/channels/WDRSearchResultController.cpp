#include "screens/channels/WDRSearchResultController.h"

#include "screens/channels/ChannelsServices.h"
#include "screens/channels/ChannelsStyle.h"
#include "screens/channels/SearchFieldButton.h"
#include "screens/channels/WDRChannelListTwoCell.h"
#include "screens/common/AppContext.h"
#include "server/WDRAppCache.h"
#include "ui/BackButton.h"
#include "ui/NotificationCenter.h"
#include "ui/ScreenHelpers.h"

namespace wandora {

using namespace channels;

WDRSearchResultController::WDRSearchResultController(AppContext& app, const SearchResultArguments& args)
    : app_(app), searchList_(args.searchList) {
  setTitle(kResultTitle);
  hidesBottomBarWhenPushed = true;
}

void WDRSearchResultController::viewDidLoad() {
  ui::BackButton::install(*this);
  auto root = view();
  const auto bounds = root->bounds();
  searchBar_ = std::make_shared<ui::SearchBar>(ui::Rect(0, 0, bounds.size.width, 44));
  searchBar_->setDelegate(this);
  root->addSubview(searchBar_);
  table_ = std::make_shared<ui::TableView>(ui::Rect(0, 44, bounds.size.width, bounds.size.height - 44));
  table_->setAutoresizingMask(ui::kFlexibleWidth | ui::kFlexibleHeight);
  table_->setDataSource(this);
  table_->setDelegate(this);
  root->addSubview(table_);
  nothingFound_ = std::make_shared<ui::Label>(ui::Rect(0, 54, bounds.size.width, 30));
  nothingFound_->setText(kNothingFound);
  nothingFound_->setFont(ui::Font::named("Helvetica", 14));
  nothingFound_->setTextAlignment(ui::TextAlignment::Center);
  root->addSubview(nothingFound_);
  show(searchList_);
}

void WDRSearchResultController::viewWillAppear(bool animated) {
  (void)animated;
  ui::NotificationCenter::defaultCenter().post("HiddenTab");
}

void WDRSearchResultController::viewDidAppear(bool animated) {
  ui::ViewController::viewDidAppear(animated);
  // Coming back from a content screen, whose "ShowTab" is posted once it has
  // disappeared, after this screen's viewWillAppear.
  ui::NotificationCenter::defaultCenter().post("HiddenTab");
}

void WDRSearchResultController::show(std::vector<WDRChannel> list) {
  searchList_ = std::move(list);
  nothingFound_->setHidden(!searchList_.empty());
  table_->reloadData();
}

std::shared_ptr<ui::TableViewCell> WDRSearchResultController::cellForRow(ui::TableView& table,
                                                                         ui::IndexPath indexPath) {
  auto cell = std::dynamic_pointer_cast<WDRChannelListTwoCell>(
      table.dequeueReusableCell(WDRChannelListTwoCell::kReuseIdentifier));
  if (!cell) cell = std::make_shared<WDRChannelListTwoCell>();
  cell->setChannel(searchList_.at(static_cast<std::size_t>(indexPath.row)));
  cell->setShowType(2);  // the second title and the introduction hidden
  return cell;
}

double WDRSearchResultController::heightForRow(ui::TableView&, ui::IndexPath) {
  return kChannelTwoRowHeight;
}

void WDRSearchResultController::didSelectRow(ui::TableView& table, ui::IndexPath indexPath) {
  table.deselectRow(indexPath, true);
  if (indexPath.row < 0 || static_cast<std::size_t>(indexPath.row) >= searchList_.size()) return;
  const WDRChannel channel = searchList_[static_cast<std::size_t>(indexPath.row)];
  if (channel.type < 4 || channel.type > 7) return;
  // A note opened from the results is given the channel it was found as.
  opener_.open(*this, channel, channel.channelId);
}

void WDRSearchResultController::searchBarTextDidBeginEditing(ui::SearchBar& bar) {
  if (!cover_.isShown()) cover_.show(*view(), table_->frame());
  showSearchFieldButton(bar);
}

void WDRSearchResultController::textDidChange(ui::SearchBar& bar, const std::string&) {
  updateSearchFieldButton(bar);
}

void WDRSearchResultController::endEditing() {
  searchBar_->resignFirstResponder();
  searchBar_->setShowsCancelButton(false);
  cover_.hide();
}

void WDRSearchResultController::cancelButtonClicked(ui::SearchBar& bar) {
  searchButtonClicked(bar);
}

void WDRSearchResultController::searchButtonClicked(ui::SearchBar& bar) {
  const std::string keyword = bar.text();
  endEditing();
  if (keyword.empty()) return;
  auto city = WDRAppCache::getCurrentCity();
  const std::int32_t cityId = city ? city->cityId : 0;
  ui::showWaitView(std::nullopt);
  search_.run([fetch = app_.services<ChannelsServices>().requestChannelListByCityId, cityId,
               keyword] { return fetch(cityId, keyword); },
              [this](std::vector<WDRChannel> found) {
                ui::removeWaitView();
                show(std::move(found));
              },
              [this] {
                ui::removeWaitView();
                show({});
              });
}

}  // namespace wandora
