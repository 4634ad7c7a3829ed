/*
 * Lists search results in up to two sections. Section 0 holds the server's list. Section 1 appears
 * only when furtherChannels, asked with the same keyword and city, finds channels the server did
 * not list. show replaces the server list, clears section 1 and starts that lookup, and
 * showFurther fills section 1 when it returns. The search field on this screen runs a new server
 * search whose answer comes back through show, and touching a row of type 4 to 7 opens it through
 * opener_.
 */
#include "screens/channels/WDRSearchResultController.h"

#include <algorithm>

#include "screens/channels/ChannelsServices.h"
#include "screens/channels/ChannelsStyle.h"
#include "screens/channels/SearchFieldButton.h"
#include "screens/channels/WDRChannelListTwoCell.h"
#include "screens/common/AppContext.h"
#include "screens/common/FurtherMatches.h"
#include "server/WDRAppCache.h"
#include "ui/BackButton.h"
#include "ui/NotificationCenter.h"
#include "ui/ScreenHelpers.h"

namespace wandora {

using namespace channels;

WDRSearchResultController::WDRSearchResultController(AppContext& app, const SearchResultArguments& args)
    : app_(app), searchList_(args.searchList), keyword_(args.keyword) {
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
  // The list from the arguments is shown only now, because show needs the label and the table.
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
  // Section 1 is emptied before the reload, so the extra rows of a previous keyword never sit
  // under a new list; the table has one section until the lookup returns.
  further_.clear();
  // The label reflects the server list for now; showFurther may hide it again when extra rows
  // arrive.
  nothingFound_->setHidden(!searchList_.empty());
  table_->reloadData();
  findFurther();
}

void WDRSearchResultController::findFurther() {
  // With no keyword there is nothing to look up, and section 1 stays empty.
  if (keyword_.empty()) return;
  auto city = WDRAppCache::getCurrentCity();
  // Without a current city the lookup is made for city id 0.
  const std::int32_t cityId = city ? city->cityId : 0;
  std::vector<std::int32_t> listed;
  // The listed ids are copied so the background work never reads searchList_, which a new search
  // can replace.
  for (const auto& channel : searchList_)
    listed.push_back(channel.channelId);
  furtherSearch_.run(
      [find = app_.services<ChannelsServices>().furtherChannels, cityId, keyword = keyword_, listed] {
        // When no furtherChannels service is set, the lookup finds an empty list.
        auto found = find ? find(cityId, keyword) : std::vector<WDRChannel>{};
        // What the server listed stays in its place only.
        std::erase_if(found, [&listed](const WDRChannel& c) {
          return std::find(listed.begin(), listed.end(), c.channelId) != listed.end();
        });
        return found;
      },
      [this](std::vector<WDRChannel> found) { showFurther(std::move(found)); });
}

void WDRSearchResultController::showFurther(std::vector<WDRChannel> further) {
  further_ = std::move(further);
  // The label is hidden as soon as either section has rows.
  nothingFound_->setHidden(!searchList_.empty() || !further_.empty());
  table_->reloadData();
}

std::optional<std::string> WDRSearchResultController::titleForHeader(ui::TableView&, int section) {
  // Only section 1 has a header; section 0 has none.
  if (section == 1) return std::string(kFurtherMatchesHeader);
  return std::nullopt;
}

const WDRChannel* WDRSearchResultController::channelAt(ui::IndexPath indexPath) const {
  // Any section other than 0 reads further_. A row outside the list gives null rather than reading
  // past its end.
  const auto& rows = indexPath.section == 0 ? searchList_ : further_;
  if (indexPath.row < 0 || static_cast<std::size_t>(indexPath.row) >= rows.size()) return nullptr;
  return &rows[static_cast<std::size_t>(indexPath.row)];
}

std::shared_ptr<ui::TableViewCell> WDRSearchResultController::cellForRow(ui::TableView& table,
                                                                         ui::IndexPath indexPath) {
  auto cell = std::dynamic_pointer_cast<WDRChannelListTwoCell>(
      table.dequeueReusableCell(WDRChannelListTwoCell::kReuseIdentifier));
  if (!cell) cell = std::make_shared<WDRChannelListTwoCell>();
  // The table asks only for rows that numberOfRows counted, so channelAt finds a channel here.
  cell->setChannel(*channelAt(indexPath));
  cell->setShowType(2);  // the second title and the introduction hidden
  return cell;
}

double WDRSearchResultController::heightForRow(ui::TableView&, ui::IndexPath) {
  return kChannelTwoRowHeight;
}

void WDRSearchResultController::didSelectRow(ui::TableView& table, ui::IndexPath indexPath) {
  table.deselectRow(indexPath, true);
  const WDRChannel* row = channelAt(indexPath);
  if (!row) return;
  // The row is copied, so the channel being opened stays whole even if a new search replaces the
  // lists.
  const WDRChannel channel = *row;
  // Only types 4 to 7 open a screen; a touch on a row of type 3 or 8 just deselects it.
  if (channel.type < 4 || channel.type > 7) return;
  // A note opened from the results is given the channel it was found as.
  opener_.open(*this, channel, channel.channelId);
}

void WDRSearchResultController::searchBarTextDidBeginEditing(ui::SearchBar& bar) {
  // The cover is laid over the table's frame once for each editing session; endEditing hides it.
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
  // Cancel does what search does: it ends the editing and searches the field's text.
  searchButtonClicked(bar);
}

void WDRSearchResultController::searchButtonClicked(ui::SearchBar& bar) {
  // The text is read before endEditing, so it is what the field held when the button was touched.
  const std::string keyword = bar.text();
  endEditing();
  // An empty field only ends the editing, and the current lists stay.
  if (keyword.empty()) return;
  // keyword_ is set before the request, so the findFurther that show starts uses the new keyword.
  keyword_ = keyword;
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
                // A failed request shows an empty server list; show still starts the further
                // lookup for the new keyword.
                show({});
              });
}

}  // namespace wandora
