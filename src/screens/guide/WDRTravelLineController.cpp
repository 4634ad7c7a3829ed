/*
 * Travel lines are listed under a search bar. all_ keeps the lines given at creation, and shown_
 * is what the table reads; showList replaces it after each search. Starting to type lays a dark
 * button over the list. Tapping it, the search key or cancel all end in search, which removes the
 * cover and, for non-empty text, runs the keyword search for the current city on search_. Choosing
 * a row loads the full line by id on open_ behind a wait view and pushes its detail.
 */
#include "screens/guide/WDRTravelLineController.h"

#include "core/WDRSysConfig.h"
#include "screens/guide/GuideServices.h"
#include "screens/guide/GuideStyle.h"
#include "screens/guide/WDRTravelLineInfoController.h"
#include "screens/guide/WDRTravelLineListCell.h"
#include "ui/Alert.h"
#include "ui/BackButton.h"
#include "ui/NavigationController.h"
#include "ui/ScreenHelpers.h"

namespace wandora {

namespace gs = guide_style;

WDRTravelLineController::WDRTravelLineController(AppContext& app, std::vector<WDRTravelLine> lines)
    : app_(app), all_(std::move(lines)), shown_(all_) {
  setTitle(gs::kLineListTitle);
}

WDRTravelLineController::~WDRTravelLineController() {
  // The table and search bar hold this controller as data source and delegate; clearing them stops
  // calls into it once it is gone.
  if (table_) {
    table_->setDataSource(nullptr);
    table_->setDelegate(nullptr);
  }
  if (searchBar_) searchBar_->setDelegate(nullptr);
}

void WDRTravelLineController::viewDidLoad() {
  ui::BackButton::install(*this);
  auto root = view();
  const auto bounds = root->bounds();
  // The background picture comes from configuration and is set only when it names something.
  if (auto background = WDRSysConfig::getValueWithKey("noteBgImg", "noteType");
      background && !background->empty())
    root->setBackgroundImage(ui::Image::named(*background));
  searchBar_ = std::make_shared<ui::SearchBar>(ui::Rect(0, 0, bounds.width(), gs::kSearchBarHeight));
  searchBar_->setAutoresizingMask(ui::kFlexibleWidth);
  searchBar_->setDelegate(this);
  root->addSubview(searchBar_);
  // The table fills the space under the search bar.
  const ui::Rect listFrame(0, gs::kSearchBarHeight, bounds.width(), bounds.height() - gs::kSearchBarHeight);
  table_ = std::make_shared<ui::TableView>(listFrame);
  table_->setAutoresizingMask(ui::kFlexibleWidth | ui::kFlexibleHeight);
  table_->setBackgroundColor(ui::kClear);
  table_->setDataSource(this);
  table_->setDelegate(this);
  root->addSubview(table_);
  nothingFound_ = std::make_shared<ui::Label>(ui::Rect(0, gs::kSearchBarHeight + 10, bounds.width(), 30));
  nothingFound_->setFont(ui::Font::named("Helvetica", 14));
  nothingFound_->setTextAlignment(ui::TextAlignment::Center);
  nothingFound_->setText(gs::kNothingFound);
  nothingFound_->setHidden(true);
  root->addSubview(nothingFound_);
}

void WDRTravelLineController::searchBarTextDidBeginEditing(ui::SearchBar& bar) {
  bar.setShowsCancelButton(true);
  bar.cancelButton().setTitle(gs::kLineSearchCancel);
  // The cancel title is set on every edit start, but only one cover exists at a time.
  if (cover_) return;
  // The cover takes the table's frame, so a touch on the list searches instead of selecting a row.
  cover_ = std::make_shared<ui::Button>(table_->frame());
  cover_->setBackgroundColor(ui::Color{0, 0, 0, gs::kSearchCoverAlpha});
  cover_->setAccessibilityLabel("cover");
  cover_->addTarget(ui::ControlEvent::TouchUpInside, [this](ui::Control&) { search(); });
  view()->addSubview(cover_);
}

void WDRTravelLineController::searchButtonClicked(ui::SearchBar&) {
  search();
}

void WDRTravelLineController::cancelButtonClicked(ui::SearchBar&) {
  search();
}

void WDRTravelLineController::search() {
  searchBar_->resignFirstResponder();
  searchBar_->setShowsCancelButton(false);
  if (cover_) {
    cover_->removeFromSuperview();
    cover_.reset();
  }
  const std::string text = searchBar_->text();
  // Empty text restores the full list at once, with no worker.
  if (text.empty()) return showList(all_);
  auto city = app_.services<GuideServices>().currentCity();
  // With no current city the search uses city id 0. The find function and text are copied into the
  // task that runs on the worker, and its result comes back through showList.
  search_.run([find = app_.services<GuideServices>().travelLinesByKeyword, text,
               cityId = city ? city->cityId : 0] { return find(text, cityId); },
              [this](std::vector<WDRTravelLine> found) { showList(std::move(found)); });
}

void WDRTravelLineController::showList(std::vector<WDRTravelLine> lines) {
  shown_ = std::move(lines);
  // The label shows only for an empty result and is brought above the table.
  nothingFound_->setHidden(!shown_.empty());
  view()->bringSubviewToFront(nothingFound_.get());
  table_->reloadData();
}

int WDRTravelLineController::numberOfRows(ui::TableView&, int) {
  return static_cast<int>(shown_.size());
}

std::shared_ptr<ui::TableViewCell> WDRTravelLineController::cellForRow(ui::TableView& table,
                                                                       ui::IndexPath indexPath) {
  auto cell = std::dynamic_pointer_cast<WDRTravelLineListCell>(
      table.dequeueReusableCell(WDRTravelLineListCell::kReuseIdentifier));
  if (!cell) cell = std::make_shared<WDRTravelLineListCell>();
  cell->setLine(shown_[static_cast<std::size_t>(indexPath.row)]);
  return cell;
}

double WDRTravelLineController::heightForRow(ui::TableView&, ui::IndexPath) {
  return gs::kTravelRowHeight;
}

void WDRTravelLineController::didSelectRow(ui::TableView& table, ui::IndexPath indexPath) {
  table.deselectRow(indexPath, true);
  // The id is read now, so the answer later does not depend on shown_.
  const std::int32_t lineId = shown_[static_cast<std::size_t>(indexPath.row)].travelLineId;
  ui::showWaitView(std::nullopt);
  auto missing = [] {
    ui::removeWaitView();
    ui::showMessage(gs::kAlertTitle, gs::kHotspotNotDownloaded, gs::kAlertButton);
  };
  // missing runs both for an absent line and for a failed task, so the wait view goes away in
  // every outcome.
  open_.run([get = app_.services<GuideServices>().travelLineById, lineId] { return get(lineId); },
            [this, missing](std::optional<WDRTravelLine> line) {
              if (!line) return missing();
              ui::removeWaitView();
              if (auto* nav = navigationController())
                nav->pushViewController(std::make_shared<WDRTravelLineInfoController>(app_, std::move(*line)),
                                        true);
            },
            missing);
}

}  // namespace wandora
