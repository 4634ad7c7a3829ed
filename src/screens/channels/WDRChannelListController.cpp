/*
 * Lists the child channels of one parent channel for the current city, under a header with a
 * search bar, an order button and a filter button. Each button opens its own bar under the header
 * and slides the table down; `toggleBar` keeps at most one bar open. Sorting, tag filtering and
 * search all load on `load_` and then reload the table. Plain loads go through `replaceList`,
 * which drops the search state, `runSearch` fills `searchArray_` and `further_`, and `endSearch`
 * cancels pending work and restores the full list. Rows come from `channelAt`, and section 1 holds
 * the further matches.
 */
#include "screens/channels/WDRChannelListController.h"

#include <algorithm>
#include <utility>

#include "core/WDRSysConfig.h"
#include "geo/WDRPositionSession.h"
#include "screens/channels/ChannelsServices.h"
#include "screens/channels/ChannelsStyle.h"
#include "screens/channels/WDRChannelListCell.h"
#include "screens/common/AppContext.h"
#include "screens/common/AppPalette.h"
#include "screens/common/FurtherMatches.h"
#include "server/WDRAppCache.h"
#include "server/WDRChannelService.h"
#include "ui/Alert.h"
#include "ui/Animation.h"
#include "ui/BackButton.h"
#include "ui/FontMetrics.h"
#include "ui/NotificationCenter.h"
#include "ui/ScreenHelpers.h"
#include "ui/ScrollView.h"

namespace wandora {

using namespace channels;

namespace {

// The offered filter tags: "CACHE_KEY_TAGS" without blanks, split at ",".
std::vector<std::string> offeredTags() {
  std::vector<std::string> tags;
  auto value = WDRAppCache::getCacheValueAs<std::string>(WDRChannelService::kCacheKeyTags);
  // Without a cached value no tags are offered.
  if (!value) return tags;
  std::string text;
  // Blanks are removed everywhere, so "a, b ,,c" becomes "a,b,,c" and yields a, b and c.
  for (char c : *value)
    if (c != ' ' && c != '\t' && c != '\n' && c != '\r') text += c;
  std::size_t start = 0;
  while (start <= text.size()) {
    auto end = text.find(',', start);
    if (end == std::string::npos) end = text.size();
    // Empty pieces from doubled, leading or trailing commas are skipped, and an empty value gives
    // no tags.
    if (end > start) tags.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return tags;
}

}  // namespace

WDRChannelListController::WDRChannelListController(AppContext& app, const ChannelListArguments& args)
    : typeId_(args.showType), app_(app), parentId_(args.parentId), listSource_(args.listSource) {
  setTitle(args.title);
  hidesBottomBarWhenPushed = true;
}

void WDRChannelListController::viewDidLoad() {
  ui::BackButton::install(*this);
  auto city = WDRAppCache::getCurrentCity();
  // With no current city the id is 0.
  cityId_ = city ? city->cityId : 0;
  tags_ = offeredTags();
  // The "all" tag is added first only when real tags exist, so an empty list leaves the filter bar
  // showing its no-tags note.
  if (!tags_.empty()) tags_.insert(tags_.begin(), kAllTag);
  auto root = view();
  const auto bounds = root->bounds();
  // The table starts right under the header, and `toggleBar` moves it down while a bar is open.
  table_ = std::make_shared<ui::TableView>(
      ui::Rect(0, kListHeaderHeight, bounds.size.width, bounds.size.height - kListHeaderHeight));
  table_->setAutoresizingMask(ui::kFlexibleWidth | ui::kFlexibleHeight);
  table_->setDataSource(this);
  table_->setDelegate(this);
  root->addSubview(table_);
  nothingFound_ = std::make_shared<ui::Label>(ui::Rect(0, kListHeaderHeight, bounds.size.width, 30));
  nothingFound_->setText(kNothingFound);
  nothingFound_->setFont(ui::Font::named("Helvetica", 14));
  nothingFound_->setTextAlignment(ui::TextAlignment::Center);
  // Stays hidden until a search comes back with no rows at all.
  nothingFound_->setHidden(true);
  root->addSubview(nothingFound_);
  // The bars are added after the table so they lie above it while shown.
  buildOrderBar();
  buildFilterBar();
  buildHeader();
}

void WDRChannelListController::viewWillAppear(bool animated) {
  (void)animated;
  // Hides the tab bar each time this screen is about to appear.
  ui::NotificationCenter::defaultCenter().post("HiddenTab");
}

void WDRChannelListController::viewDidAppear(bool animated) {
  ui::ViewController::viewDidAppear(animated);
  // Coming back from a content screen, whose "ShowTab" is posted once it has
  // disappeared, after this screen's viewWillAppear.
  ui::NotificationCenter::defaultCenter().post("HiddenTab");
}

void WDRChannelListController::buildHeader() {
  auto root = view();
  const double width = root->bounds().size.width;
  searchBar_ = std::make_shared<ui::SearchBar>(ui::Rect(0, 0, width - 100, kListHeaderHeight));
  searchBar_->setDelegate(this);
  root->addSubview(searchBar_);
  orderButton_ = std::make_shared<ui::Button>(ui::Rect(width - 100, 0, 50, kListHeaderHeight));
  orderButton_->setImage(ui::Image::named(kOrderButton));
  orderButton_->setTag(kOrderButtonTag);
  orderButton_->setAccessibilityLabel("排序");  // pictures only: named for tours and screen readers
  orderButton_->addTarget(ui::ControlEvent::TouchUpInside,
                          [this](ui::Control&) { toggleBar(kOrderButtonTag); });
  root->addSubview(orderButton_);
  filterButton_ = std::make_shared<ui::Button>(ui::Rect(width - 50, 0, 50, kListHeaderHeight));
  filterButton_->setImage(ui::Image::named(kFilterButton));
  filterButton_->setTag(kFilterButtonTag);
  filterButton_->setAccessibilityLabel("筛选");
  filterButton_->addTarget(ui::ControlEvent::TouchUpInside,
                           [this](ui::Control&) { toggleBar(kFilterButtonTag); });
  root->addSubview(filterButton_);
}

void WDRChannelListController::buildOrderBar() {
  const double width = view()->bounds().size.width;
  orderBar_ = std::make_shared<ui::View>(ui::Rect(0, kListHeaderHeight, width, kBarHeight));
  orderBar_->setBackgroundColor(palette::kBar);
  orderBar_->setHidden(true);
  for (int i = 0; i < 4; ++i) {
    // Four equal buttons span the width; their tags run from `kSortFirstTag` to `kSortFirstTag +
    // 3` and pick the case in `sortBy`.
    auto button = std::make_shared<ui::Button>(ui::Rect(i * width / 4, 2, width / 4, kBarHeight - 4));
    button->setTitle(kSortTitles[i]);
    button->setTitleColor(palette::kText);
    // The chosen sort shows in orange through the selected state.
    button->setTitleColor(ui::rgb(204, 102, 0), ui::ControlState::Selected);
    button->setTitleFont(ui::Font::system(14));
    button->setTag(kSortFirstTag + i);
    const int tag = kSortFirstTag + i;
    button->addTarget(ui::ControlEvent::TouchUpInside, [this, tag](ui::Control&) { sortBy(tag); });
    orderBar_->addSubview(button);
    sortButtons_.push_back(button);
  }
  view()->addSubview(orderBar_);
}

void WDRChannelListController::buildFilterBar() {
  const double width = view()->bounds().size.width;
  // Tags beyond the screen's width are reached by dragging the bar sideways.
  auto bar = std::make_shared<ui::ScrollView>(ui::Rect(0, kListHeaderHeight, width, kBarHeight));
  bar->showsHorizontalScrollIndicator = false;
  bar->showsVerticalScrollIndicator = false;
  filterBar_ = bar;
  filterBar_->setBackgroundColor(palette::kBar);
  filterBar_->setHidden(true);
  if (tags_.empty()) {
    auto none = std::make_shared<ui::Label>(ui::Rect(10, 0, width - 20, kBarHeight));
    none->setText(kNoTags);
    none->setFont(ui::Font::system(14));
    filterBar_->addSubview(none);
  }
  double x = 5;
  for (const auto& tag : tags_) {
    // A tag button is its title width plus 16, and at least 40: a 20-point title gives 40 and a
    // 50-point one gives 66. Buttons are 5 points apart.
    const double w = std::max(40.0, ui::FontMetrics::current().textWidth(tag, ui::Font::system(13)) + 16);
    auto button = std::make_shared<ui::Button>(ui::Rect(x, 5, w, kBarHeight - 10));
    button->setTitle(tag);
    button->setTitleFont(ui::Font::system(13));
    button->setTitleColor(palette::kText);
    button->setBackgroundImage(ui::Image::named(kTagButton));
    button->setBackgroundImage(ui::Image::named(kTagButtonSelected), ui::ControlState::Selected);
    button->addTarget(ui::ControlEvent::TouchUpInside, [this, tag](ui::Control&) { filterBy(tag); });
    filterBar_->addSubview(button);
    tagButtons_.push_back(button);
    x += w + 5;
  }
  // The content is at least as wide as the bar, so a short tag list does not scroll.
  bar->setContentSize(ui::Size{std::max(width, x), kBarHeight});
  view()->addSubview(filterBar_);
}

void WDRChannelListController::toggleBar(int tag) {
  // Any tag other than the order button's picks the filter bar.
  ui::View* bar = tag == kOrderButtonTag ? orderBar_.get() : filterBar_.get();
  // Opening a bar resets its choice.
  auto reset = [&] {
    // The order bar goes back to its first sort, and the filter bar to the "all" tag.
    if (bar == orderBar_.get()) {
      for (auto& b : sortButtons_)
        b->setSelected(b->tag() == kSortFirstTag);
    } else {
      for (auto& b : tagButtons_)
        b->setSelected(b->titleFor(ui::ControlState::Normal) == kAllTag);
    }
  };
  // Tapping the button of the open bar closes it and returns the table to full height.
  if (openBar_ == bar) {
    openBar_ = nullptr;
    bar->setHidden(true);
    const auto bounds = view()->bounds();
    ui::Animator::current().animate(kBarAnimation, [&] {
      table_->setFrame(
          ui::Rect(0, kListHeaderHeight, bounds.size.width, bounds.size.height - kListHeaderHeight));
    });
    return;
  }
  // Switching from one bar to the other leaves the table where it is; only opening from the closed
  // state moves it.
  const bool moving = openBar_ == nullptr;
  if (openBar_) openBar_->setHidden(true);
  openBar_ = bar;
  reset();
  bar->setHidden(false);
  if (moving) {
    const auto bounds = view()->bounds();
    ui::Animator::current().animate(kBarAnimation, [&] {
      table_->setFrame(ui::Rect(0, kListTopWithBar, bounds.size.width, bounds.size.height - kListTopWithBar));
    });
  }
}

void WDRChannelListController::sortBy(int tag) {
  for (auto& b : sortButtons_)
    b->setSelected(b->tag() == tag);
  auto& services = app_.services<ChannelsServices>();
  // Copied so the worker task does not read the controller's field.
  const std::int32_t parentId = parentId_;
  switch (tag) {
    // The first sort reloads the unfiltered children from the store.
    case kSortFirstTag:
      reloadFromStore(false);
      return;
    case kSortFirstTag + 1: {
      // Without a known position the list keeps its order but is still shown again.
      if (auto position = WDRPositionSession::coordinate())
        listSource_ = WDRChannel::sortByDistance(listSource_, *position);
      searching_ = false;
      nothingFound_->setHidden(true);  // the whole list is shown again
      table_->reloadData();
      return;
    }
    default: {
      // The last two sorts ask the server, so they are refused with a message when the network is
      // down.
      if (!WDRSysConfig::isNetworkReachable()) {
        ui::showMessage(kAlertTitle, kNetworkMessage, kOk);
        return;
      }
      auto fetch =
          tag == kSortFirstTag + 2 ? services.requestChannelListByMoods : services.requestChannelListByScore;
      ui::showWaitView(std::nullopt);
      load_.run([fetch, parentId] { return fetch(parentId); },
                [this](std::vector<WDRChannel> channels) {
                  ui::removeWaitView();
                  replaceList(std::move(channels));
                },
                [] { ui::removeWaitView(); });
      return;
    }
  }
}

void WDRChannelListController::filterBy(const std::string& tag) {
  for (auto& b : tagButtons_)
    b->setSelected(b->titleFor(ui::ControlState::Normal) == tag);
  // Only one tag is filtered at a time, and the "all" tag means no tag.
  tagsArray_.clear();
  if (tag != kAllTag) tagsArray_.push_back(tag);
  reloadFromStore(true);
}

void WDRChannelListController::reloadFromStore(bool withFilter) {
  auto& services = app_.services<ChannelsServices>();
  const std::int32_t parentId = parentId_, cityId = cityId_;
  if (!withFilter) {
    load_.run([children = services.children, parentId, cityId] { return children(parentId, cityId); },
              [this](std::vector<WDRChannel> channels) { replaceList(std::move(channels)); });
    return;
  }
  std::optional<std::string> text;
  // The filtered load also uses the search text when there is some.
  if (searchBar_ && !searchBar_->text().empty()) text = searchBar_->text();
  load_.run([matching = services.matchingChildren, parentId, cityId, tags = tagsArray_,
             text] { return matching(parentId, cityId, tags, text); },
            [this](std::vector<WDRChannel> channels) { replaceList(std::move(channels)); });
}

void WDRChannelListController::replaceList(std::vector<WDRChannel> channels) {
  listSource_ = std::move(channels);
  searching_ = false;
  // Earlier further matches are dropped along with the search state.
  further_.clear();
  nothingFound_->setHidden(true);
  table_->reloadData();
}

const WDRChannel* WDRChannelListController::channelAt(ui::IndexPath indexPath) const {
  // Section 0 holds the main rows and section 1 the further matches; a row out of range gives
  // null.
  const auto& rows = indexPath.section == 0 ? shown() : further_;
  if (indexPath.row < 0 || static_cast<std::size_t>(indexPath.row) >= rows.size()) return nullptr;
  return &rows[static_cast<std::size_t>(indexPath.row)];
}

std::optional<std::string> WDRChannelListController::titleForHeader(ui::TableView&, int section) {
  // Only section 1 has a header.
  if (section == 1) return std::string(kFurtherMatchesHeader);
  return std::nullopt;
}

std::shared_ptr<ui::TableViewCell> WDRChannelListController::cellForRow(ui::TableView& table,
                                                                        ui::IndexPath indexPath) {
  return makeRow(table, *channelAt(indexPath));
}

std::shared_ptr<ui::TableViewCell> WDRChannelListController::makeRow(ui::TableView& table,
                                                                     const WDRChannel& channel) {
  auto cell = std::dynamic_pointer_cast<WDRChannelListCell>(
      table.dequeueReusableCell(WDRChannelListCell::kReuseIdentifier));
  // A new cell is made when none with this identifier can be reused.
  if (!cell) cell = std::make_shared<WDRChannelListCell>();
  cell->setChannel(channel);
  cell->setShowType(typeId_);
  return cell;
}

double WDRChannelListController::rowHeight() const {
  return kChannelRowHeight;
}

void WDRChannelListController::didSelectRow(ui::TableView& table, ui::IndexPath indexPath) {
  table.deselectRow(indexPath, true);
  const WDRChannel* row = channelAt(indexPath);
  if (!row) return;
  // Copied so that opening does not hold a pointer into the row vectors.
  const WDRChannel channel = *row;
  selectedChannelId_ = channel.channelId;
  opener_.open(*this, channel,
               passesChannelToNotes() ? std::optional<std::int32_t>(selectedChannelId_) : std::nullopt);
}

void WDRChannelListController::searchBarTextDidBeginEditing(ui::SearchBar&) {
  // Only one cover exists at a time; it lies over the table and ends the search when tapped.
  if (cover_) return;
  cover_ = std::make_shared<ui::Button>(table_->frame());
  cover_->setAccessibilityLabel("cover");
  cover_->addTarget(ui::ControlEvent::TouchUpInside, [this](ui::Control&) { endSearch(); });
  view()->addSubview(cover_);
}

void WDRChannelListController::searchButtonClicked(ui::SearchBar& bar) {
  bar.resignFirstResponder();
  // The cover is removed when the search runs, so the results can be touched.
  if (cover_) {
    cover_->removeFromSuperview();
    cover_.reset();
  }
  runSearch();
}

void WDRChannelListController::cancelButtonClicked(ui::SearchBar&) {
  endSearch();
}

void WDRChannelListController::runSearch() {
  auto& services = app_.services<ChannelsServices>();
  const std::int32_t parentId = parentId_, cityId = cityId_;
  std::optional<std::string> text;
  if (!searchBar_->text().empty()) text = searchBar_->text();
  // The search's own rows, then the further ones (none of which repeat them).
  using Found = std::pair<std::vector<WDRChannel>, std::vector<WDRChannel>>;
  load_.run(
      [matching = services.matchingChildren, further = services.furtherChildren, parentId, cityId,
       tags = tagsArray_, text] {
        // Both queries run on the worker; further matches are fetched only for non-empty text and
        // only when that service is set.
        Found found{matching(parentId, cityId, tags, text), {}};
        if (text && further) found.second = further(parentId, cityId, tags, *text);
        return found;
      },
      [this](Found found) {
        searchArray_ = std::move(found.first);
        further_ = std::move(found.second);
        searching_ = true;
        // The "nothing found" note shows only when both sets are empty.
        nothingFound_->setHidden(!searchArray_.empty() || !further_.empty());
        table_->reloadData();
      });
}

void WDRChannelListController::endSearch() {
  searchBar_->resignFirstResponder();
  if (cover_) {
    cover_->removeFromSuperview();
    cover_.reset();
  }
  // Pending work is cancelled before the search state is cleared and the full list is shown again.
  load_.cancel();
  searchBar_->setText("");
  searching_ = false;
  searchArray_.clear();
  further_.clear();
  nothingFound_->setHidden(true);
  table_->reloadData();
}

}  // namespace wandora
