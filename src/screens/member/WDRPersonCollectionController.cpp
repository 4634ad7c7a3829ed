/*
 * Shows the member's favourite channels in a table, or recommended channels when there are none.
 * reload runs on each appearance and each page show. In the background it synchronises the
 * logged-in member's list, then fetches favourites for that member, or for member 0 when nobody is
 * logged in. showFavourites either displays them or starts a second load: the current city's
 * recommendations, sorted by distance. showRecommendations then shows these under the hint, with
 * the table moved down. channels_ backs the rows and favourites_ marks which of them are kept. The
 * cell buttons and row taps open content through home_'s navigation when home_ is set.
 */
#include "screens/member/WDRPersonCollectionController.h"

#include <algorithm>

#include "core/WDRSysConfig.h"
#include "geo/WDRPositionSession.h"
#include "screens/common/AppContext.h"
#include "screens/common/CommentaryDownload.h"
#include "screens/common/DownloadedCommentary.h"
#include "screens/common/ScreenArguments.h"
#include "screens/common/ScreenNames.h"
#include "screens/member/FavouriteOpening.h"
#include "screens/member/FavouritesServices.h"
#include "screens/member/WDRPersonHouseCell.h"
#include "server/WDRAppCache.h"
#include "server/WDRMemberSession.h"
#include "ui/Alert.h"
#include "ui/NavigationController.h"
#include "ui/ScreenHelpers.h"

namespace wandora {
namespace {

constexpr const char* kRecommendHint = "您尚无收藏，以下是为您推荐的景区和景点";
// The hint sits over the top of the list area. When it shows, the list starts kHintShift lower and
// is that much shorter, so its bottom stays at 15 + 325 = 340.
const ui::Rect kList(8, 15, 304, 325);
const ui::Rect kHint(8, 0, 304, 45);
constexpr double kHintShift = 40;

}  // namespace

WDRPersonCollectionController::WDRPersonCollectionController(AppContext& app, ui::ViewController* home)
    : app_(app), home_(home) {
  setTitle("我的收藏");
}

WDRPersonCollectionController::~WDRPersonCollectionController() {
  // A commentary started from a row is stopped here, so it does not go on playing once the screen
  // is gone.
  if (player_) player_->stop();
}

void WDRPersonCollectionController::viewDidLoad() {
  auto root = view();
  table_ = std::make_shared<ui::TableView>(kList);
  table_->setBackgroundColor(ui::kClear);
  table_->separatorColor = ui::kClear;
  table_->rowHeight = kRowHeight;
  table_->setDataSource(this);
  table_->setDelegate(this);
  root->addSubview(table_);
  hint_ = std::make_shared<ui::Label>(kHint);
  hint_->setTextColor(ui::kBlack);
  hint_->setFont(ui::Font::system(14));
  hint_->setNumberOfLines(2);
  hint_->setText(kRecommendHint);
  hint_->setHidden(true);
  root->addSubview(hint_);
}

void WDRPersonCollectionController::viewWillAppear(bool) {
  reload();
}

void WDRPersonCollectionController::pageWillShow() {
  reload();
}

void WDRPersonCollectionController::reload() {
  // view() is called for its side effect of making table_ and hint_ exist, since pageWillShow can
  // call reload directly.
  view();
  // This undoes the recommendations layout before the fresh load decides which list to show.
  hint_->setHidden(true);
  table_->setFrame(kList);
  ui::showWaitView(std::nullopt);
  auto& services = app_.services<FavouritesServices>();
  // Member 0 stands for nobody logged in. The sync below is skipped for it, while the favourites
  // list is still asked for.
  const std::int32_t member = WDRAppCache::getIsLogin() ? WDRMemberSession::memberId() : 0;
  load_.run(
      [sync = services.syncHouseContentList, list = services.favouriteChannels, member] {
        if (sync && member != 0) sync(member);
        return list ? list(member) : std::vector<WDRChannel>{};
      },
      [this](std::vector<WDRChannel> channels) {
        ui::removeWaitView();
        showFavourites(std::move(channels));
      },
      [] { ui::removeWaitView(); });
}

void WDRPersonCollectionController::showFavourites(std::vector<WDRChannel> channels) {
  // channels_ keeps its old rows until the recommendations arrive.
  if (!channels.empty()) {
    channels_ = std::move(channels);
    favourites_.clear();
    for (const auto& channel : channels_)
      favourites_.insert(channel.channelId);
    table_->reloadData();
    return;
  }
  ui::showWaitView(std::nullopt);
  auto city = WDRAppCache::getCurrentCity();
  load_.run(
      [recommended = app_.services<FavouritesServices>().recommendedChannels,
       cityId = city ? city->cityId : 0, position = WDRPositionSession::coordinate()] {
        auto found = recommended && cityId != 0 ? recommended(cityId) : std::vector<WDRChannel>{};
        if (position) {
          // getDistance is called on each channel only when a position is known, before the sort
          // on the distance field.
          for (auto& channel : found)
            channel.getDistance(*position);
        }
        // stable_sort keeps channels with equal distances in their fetched order.
        std::stable_sort(found.begin(), found.end(),
                         [](const WDRChannel& a, const WDRChannel& b) { return a.distance < b.distance; });
        return found;
      },
      [this](std::vector<WDRChannel> found) {
        ui::removeWaitView();
        showRecommendations(std::move(found));
      },
      [] { ui::removeWaitView(); });
}

void WDRPersonCollectionController::showRecommendations(std::vector<WDRChannel> channels) {
  channels_ = std::move(channels);
  // No recommended row is shown as a favourite.
  favourites_.clear();
  hint_->setHidden(false);
  // With kList this gives the frame (8, 55, 304, 285).
  table_->setFrame(ui::Rect(kList.x(), kList.y() + kHintShift, kList.width(), kList.height() - kHintShift));
  table_->reloadData();
}

std::shared_ptr<ui::TableViewCell> WDRPersonCollectionController::cellForRow(ui::TableView& table,
                                                                             ui::IndexPath indexPath) {
  // A reused cell is taken when the table has one, otherwise a new one is made.
  auto cell = std::dynamic_pointer_cast<WDRPersonHouseCell>(
      table.dequeueReusableCell(WDRPersonHouseCell::kReuseIdentifier));
  if (!cell) cell = std::make_shared<WDRPersonHouseCell>();
  // at() throws if the table asks for a row beyond channels_.
  const WDRChannel& channel = channels_.at(static_cast<std::size_t>(indexPath.row));
  cell->showChannel(channel, WDRPositionSession::coordinate());
  cell->showFavourite(favourites_.count(channel.channelId) > 0);
  // The callbacks are set again on every use, so a recycled cell acts for its new channel. The
  // channel is captured by value, so it outlives a later replacement of channels_.
  cell->onPlay = [this, channel] { play(channel); };
  cell->onMap = [this, channel] { showOnMap(channel); };
  cell->onFavourite = [this, id = channel.channelId] { toggleFavourite(id); };
  return cell;
}

void WDRPersonCollectionController::play(const WDRChannel& channel) {
  playDownloadedCommentary(player_, channel.audioPath);
}

void WDRPersonCollectionController::showOnMap(const WDRChannel& channel) {
  // The single-place map of the channel's content, with its name and picture.
  HotspotArguments args;
  args.opener = this;
  args.hotspot.hotspotId = channel.objId;
  args.hotspot.hotspotName = channel.name;
  args.hotspot.intro = channel.intro;
  args.hotspot.smaImg = channel.icon;
  args.hotspot.latitude = channel.latitude;
  args.hotspot.longitude = channel.longitude;
  args.hotspot.audioPath = channel.audioPath;
  args.hotspot.cityId = channel.cityId;
  // Screens are pushed on the home screen's navigation when home_ is set, otherwise on this
  // screen's own.
  ui::ViewController& from = home_ ? *home_ : *this;
  if (auto* nav = from.navigationController()) {
    auto screen = app_.registry().make(screens::kHotspotMap, args);
    screen->hidesBottomBarWhenPushed = true;
    nav->pushViewController(screen, true);
  }
}

void WDRPersonCollectionController::toggleFavourite(std::int32_t channelId) {
  // The service reports the new state. favourites_ follows it and the whole table is redrawn so
  // the cell's button image changes.
  favour_.run(
      [toggle = app_.services<FavouritesServices>().toggleFavourite, channelId] { return toggle(channelId); },
      [this, channelId](WDRHouseContentService::Toggle outcome) {
        if (outcome.isFavourite) {
          favourites_.insert(channelId);
        } else {
          favourites_.erase(channelId);
        }
        table_->reloadData();
      },
      [] { ui::showSuggestion("收藏失败"); });
}

void WDRPersonCollectionController::didSelectRow(ui::TableView& table, ui::IndexPath indexPath) {
  table.deselectRow(indexPath);
  ui::ViewController& from = home_ ? *home_ : *this;
  // Opening uses its own BackgroundWork, apart from the loads and favourite toggles.
  openFavourite(app_, from, open_, channels_.at(static_cast<std::size_t>(indexPath.row)), true);
}

}  // namespace wandora
