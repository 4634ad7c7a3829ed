#include "screens/member/WDRPersonCollectionController.h"

#include <algorithm>

#include "geo/WDRPositionSession.h"
#include "screens/common/AppContext.h"
#include "screens/member/FavouriteOpening.h"
#include "screens/member/FavouritesServices.h"
#include "screens/member/WDRPersonHouseCell.h"
#include "server/WDRAppCache.h"
#include "server/WDRMemberSession.h"
#include "ui/ScreenHelpers.h"

namespace wandora {
namespace {

constexpr const char* kRecommendHint = "您尚无收藏，以下是为您推荐的景区和景点";
const ui::Rect kList(8, 15, 304, 325);
const ui::Rect kHint(8, 0, 304, 45);
constexpr double kHintShift = 40;

}  // namespace

WDRPersonCollectionController::WDRPersonCollectionController(AppContext& app, ui::ViewController* home)
    : app_(app), home_(home) {
  setTitle("我的收藏");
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
  view();
  hint_->setHidden(true);
  table_->setFrame(kList);
  ui::showWaitView(std::nullopt);
  auto& services = app_.services<FavouritesServices>();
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
  if (!channels.empty()) {
    channels_ = std::move(channels);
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
          for (auto& channel : found)
            channel.getDistance(*position);
        }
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
  hint_->setHidden(false);
  table_->setFrame(ui::Rect(kList.x(), kList.y() + kHintShift, kList.width(), kList.height() - kHintShift));
  table_->reloadData();
}

std::shared_ptr<ui::TableViewCell> WDRPersonCollectionController::cellForRow(ui::TableView& table,
                                                                             ui::IndexPath indexPath) {
  auto cell = std::dynamic_pointer_cast<WDRPersonHouseCell>(
      table.dequeueReusableCell(WDRPersonHouseCell::kReuseIdentifier));
  if (!cell) cell = std::make_shared<WDRPersonHouseCell>();
  cell->showChannel(channels_.at(static_cast<std::size_t>(indexPath.row)), WDRPositionSession::coordinate());
  return cell;
}

void WDRPersonCollectionController::didSelectRow(ui::TableView& table, ui::IndexPath indexPath) {
  table.deselectRow(indexPath);
  ui::ViewController& from = home_ ? *home_ : *this;
  openFavourite(app_, from, open_, channels_.at(static_cast<std::size_t>(indexPath.row)), true);
}

}  // namespace wandora
