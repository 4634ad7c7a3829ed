/*
 * Shows the current city's top-level channels as a paged grid of picture buttons with names below,
 * plus a search button in the top bar. buildGrid loads the channels for the city and lays them
 * out, and pageWillShow rebuilds the grid only when the current city has changed since. A tap
 * opens the city weather, the single content a channel stands for, or its child list, pushed on
 * the opener's navigation stack when there is one. A search is shown modally and hands its results
 * to closeSearchView, which dismisses it and pushes a result screen.
 */
#include "screens/channels/WDRChannelTypeController.h"

#include <cmath>

#include "core/WDRSysConfig.h"
#include "screens/channels/ChannelListArguments.h"
#include "screens/channels/ChannelsServices.h"
#include "screens/channels/ChannelsStyle.h"
#include "screens/channels/WDRSearchViewController.h"
#include "screens/common/AppContext.h"
#include "screens/common/AppPalette.h"
#include "screens/common/ImageBinding.h"
#include "screens/common/ScreenNames.h"
#include "server/WDRAppCache.h"
#include "ui/Label.h"
#include "ui/NavigationController.h"
#include "ui/NotificationCenter.h"
#include "ui/ScreenHelpers.h"

namespace wandora {

using namespace channels;

WDRChannelTypeController::WDRChannelTypeController(AppContext& app, ui::ViewController* opener)
    : app_(app), opener_(opener) {}

// Lists go on the opener's navigation stack when it has one, else on this controller's own. The
// result can still be null, which the callers check.
ui::NavigationController* WDRChannelTypeController::stack() {
  if (opener_ && opener_->navigationController()) return opener_->navigationController();
  return navigationController();
}

void WDRChannelTypeController::viewDidLoad() {
  auto root = view();
  const double width = root->bounds().size.width;
  auto top = std::make_shared<ui::ImageView>(ui::Rect(0, 0, width, kTopBarHeight));
  top->setImage(ui::Image::named(kTopBar));
  top->setUserInteractionEnabled(true);
  auto search = std::make_shared<ui::Button>(ui::Rect(width - 45, 5, 40, 30));
  search->setImage(ui::Image::named(kSearchButton));
  search->setAccessibilityLabel(kSearchTitle);
  search->setTag(kSearchButtonTag);
  search->addTarget(ui::ControlEvent::TouchUpInside, [this](ui::Control&) { showSearch(); });
  top->addSubview(search);
  root->addSubview(top);
  grid_ = std::make_shared<ui::ScrollView>(
      ui::Rect(0, kTopBarHeight, width, root->bounds().size.height - kTopBarHeight));
  grid_->setAutoresizingMask(ui::kFlexibleWidth | ui::kFlexibleHeight);
  grid_->pagingEnabled = true;
  root->addSubview(grid_);
  buildGrid();
}

void WDRChannelTypeController::buildGrid() {
  auto city = WDRAppCache::getCurrentCity();
  // A missing current city counts as id 0; the id is kept so that pageWillShow can tell when the
  // city changes.
  cityId_ = city ? city->cityId : 0;
  // The top level of a city is a handful of rows.
  channels_ = app_.services<ChannelsServices>().children(0, cityId_);
  grid_->removeAllSubviews();
  const double width = grid_->bounds().size.width;
  const double cell = width / kChannelsPerRow;
  int rows = 0;
  // Index i lands in row i / kChannelsPerRow and column i % kChannelsPerRow, with the button
  // centred in its column; with three per row, index 4 sits in row 1, column 1.
  for (std::size_t i = 0; i < channels_.size(); ++i) {
    const auto& channel = channels_[i];
    const int row = static_cast<int>(i) / static_cast<int>(kChannelsPerRow);
    const int column = static_cast<int>(i) % static_cast<int>(kChannelsPerRow);
    rows = row + 1;
    const double x = column * cell + (cell - kChannelButtonSize) / 2;
    const double y = 10 + row * kGridRowSpacing;
    auto button = std::make_shared<ui::Button>(ui::Rect(x, y, kChannelButtonSize, kChannelButtonSize));
    button->setTag(channel.channelId);
    button->setAccessibilityLabel(channel.name.value_or(""));
    const ui::Image none = ui::Image::named(kNoPicture);
    button->setImage(none);
    // The icons through the image cache: the normal and the selected picture.
    auto icon = std::make_shared<ui::ImageView>(button->bounds());
    icon->setUserInteractionEnabled(false);
    if (channel.icon && !channel.icon->empty())
      setImageWithURL(icon, WDRSysConfig::getWebDimg().value_or("") + *channel.icon, none);
    button->addSubview(icon);
    if (channel.iconSelect && !channel.iconSelect->empty()) {
      auto selected = std::make_shared<ui::ImageView>(button->bounds());
      selected->setUserInteractionEnabled(false);
      selected->setHidden(true);
      setImageWithURL(selected, WDRSysConfig::getWebDimg().value_or("") + *channel.iconSelect, none);
      button->addSubview(selected);
      // Pressing shows the selected picture at once; the release handler below hides it again.
      button->addTarget(ui::ControlEvent::TouchDown,
                        [selected](ui::Control&) { selected->setHidden(false); });
    }
    // The index is captured rather than a reference into channels_, and it is checked against the
    // vector's size, because buildGrid replaces the vector.
    const std::size_t index = i;
    button->addTarget(ui::ControlEvent::TouchUpInside, [this, index](ui::Control& control) {
      // Hides every subview after the first one, the icon, which puts the selected picture away.
      for (auto& sub : control.subviews())
        if (sub != control.subviews().front()) sub->setHidden(true);
      if (index < channels_.size()) tapChannel(channels_[index]);
    });
    grid_->addSubview(button);
    // The name below the picture; touching it opens the channel too.
    auto name = std::make_shared<ui::Button>(
        ui::Rect(column * cell, y + kChannelButtonSize + 2, cell, kChannelNameHeight));
    name->setTitle(channel.name.value_or(""));
    name->setTitleFont(ui::Font::named("Helvetica-Bold", kChannelNameFontSize));
    name->setTitleColor(palette::kText);
    name->addTarget(ui::ControlEvent::TouchUpInside, [this, index](ui::Control&) {
      if (index < channels_.size()) tapChannel(channels_[index]);
    });
    grid_->addSubview(name);
  }
  // Paging is on, so the content height is a whole number of pages. The rows need 10 points plus
  // kGridRowSpacing each, rounded up to whole pages and never fewer than one; with no page height
  // yet, the grid gets one page.
  const double pageHeight = grid_->bounds().size.height;
  const double needed = 10 + rows * kGridRowSpacing;
  const double pages = pageHeight > 0 ? std::max(1.0, std::ceil(needed / pageHeight)) : 1.0;
  grid_->setContentSize(ui::Size(width, pages * pageHeight));
}

void WDRChannelTypeController::viewWillAppear(bool animated) {
  (void)animated;
  ui::NotificationCenter::defaultCenter().post("ShowTab");
}

void WDRChannelTypeController::pageWillShow() {
  ui::NotificationCenter::defaultCenter().post("ShowTab");
  auto city = WDRAppCache::getCurrentCity();
  // Rebuilding waits until the view exists; before that, viewDidLoad builds the grid for whichever
  // city is current at that time.
  if (isViewLoaded() && (city ? city->cityId : 0) != cityId_) buildGrid();
}

void WDRChannelTypeController::tapChannel(const WDRChannel& channel) {
  // Type 8 opens the city weather screen, but only while the network is reachable; otherwise the
  // offline alert is shown and nothing is pushed.
  if (channel.type == 8) {
    if (!WDRSysConfig::isNetworkReachable()) return ChannelOpener::showOfflineAlert();
    ScreenArguments args;
    args.opener = opener_ ? opener_ : this;
    if (auto* nav = stack()) nav->pushViewController(app_.registry().make(screens::kCityWeather, args), true);
    return;
  }
  // A top-level channel that stands for one content (the city introduction,
  // a note, a hotspot, a spot, a line) opens it as a list row would; a tile
  // that opened nothing would leave the traveller guessing.
  if (channel.type >= 3 && channel.type <= 7 && (channel.showType < 2 || channel.showType > 5))
    return channelOpener_.open(opener_ ? *opener_ : *this, channel, std::nullopt);
  // Every other channel opens its children list, for the city the grid was built for.
  channelOpener_.openChildren(opener_ ? *opener_ : *this, stack(), channel, cityId_);
}

void WDRChannelTypeController::showSearch() {
  auto search = std::make_shared<WDRSearchViewController>(app_, this);
  auto nav = std::make_shared<ui::NavigationController>(search);
  // The search is presented from the home screen when there is one. This controller is passed to
  // it, and closeSearchView here receives what it found.
  auto* presenter = opener_ ? opener_ : static_cast<ui::ViewController*>(this);
  presenter->presentModalViewController(nav, true);
}

void WDRChannelTypeController::closeSearchView(const std::vector<WDRChannel>& found,
                                               const std::string& keyword) {
  // The same presenter that showed the search dismisses it. The result screen is then pushed with
  // that presenter as its opener.
  auto* presenter = opener_ ? opener_ : static_cast<ui::ViewController*>(this);
  presenter->dismissModalViewController(true);
  SearchResultArguments args;
  args.opener = presenter;
  args.searchList = found;
  args.keyword = keyword;
  if (auto* nav = stack()) nav->pushViewController(app_.registry().make(screens::kSearchResult, args), true);
}

}  // namespace wandora
