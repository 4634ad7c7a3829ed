#include "screens/downloads/WDRPersonalCityDownloadController.h"

#include <algorithm>

#include "core/WDRSysConfig.h"
#include "packages/CityDownload.h"
#include "platform/Log.h"
#include "screens/common/AppContext.h"
#include "screens/common/DownloadNotice.h"
#include "screens/downloads/CityNameMatch.h"
#include "screens/downloads/DownloadsServices.h"
#include "screens/downloads/DownloadsStyle.h"
#include "screens/downloads/WDRCityDownloadCell.h"
#include "store/dao/WDRCityCellDao.h"
#include "store/dao/WDRCityDao.h"
#include "ui/Alert.h"
#include "ui/Animation.h"
#include "ui/BackButton.h"

namespace wandora {
namespace {

namespace style = downloads_style;

bool isDownloaded(WDRCityDao& cities, std::int32_t cityId) {
  auto stored = cities.getCity(cityId);
  return stored && stored->cityId != 0 && stored->isDownload == 1;
}

void styleTabButton(ui::Button& button, const char* title) {
  button.setTitle(title);
  button.setTitleFont(ui::Font::system(style::kTabFontSize));
  button.setTitleColor(style::kTabNormal);
  button.setTitleColor(style::kTabSelected, ui::ControlState::Selected);
  button.setTitleColor(style::kTabSelected, ui::ControlState::Disabled);
}

}  // namespace

WDRPersonalCityDownloadController::WDRPersonalCityDownloadController(AppContext& app) : app_(app) {
  setTitle(style::kTitle);
}

void WDRPersonalCityDownloadController::viewDidLoad() {
  ui::BackButton::install(*this);
  auto root = view();
  if (auto bg = WDRSysConfig::getValueWithKey("noteBgImg", "noteType")) {
    auto background = std::make_shared<ui::ImageView>(ui::Image::named(*bg));
    background->setFrame(style::kBackground);
    root->insertSubview(background, 0);
  }
  buildHeader();
  buildTabs();
  buildTable();
  loadCities();
}

void WDRPersonalCityDownloadController::buildHeader() {
  auto strip = std::make_shared<ui::ImageView>(ui::Image::named("searchbg.png"));
  strip->setFrame(style::kHeader);
  view()->addSubview(strip);
  searchBar_ = std::make_shared<ui::SearchBar>(style::kHeader);
  searchBar_->setBackgroundColor(ui::kClear);
  searchBar_->setShowsCancelButton(false);
  searchBar_->setDelegate(this);
  view()->addSubview(searchBar_);
}

void WDRPersonalCityDownloadController::buildTabs() {
  tabStrip_ = std::make_shared<ui::ImageView>(ui::Image::named("buttonBg1.png"));
  tabStrip_->setFrame(style::kTabStrip);
  tabStrip_->setUserInteractionEnabled(true);
  view()->addSubview(tabStrip_);
  downloadEnable_ = std::make_shared<ui::Button>(style::kEnableButton);
  styleTabButton(*downloadEnable_, style::kEnableTab);
  downloadEnable_->addTarget(ui::ControlEvent::TouchUpInside, [this](ui::Control&) { getEnableCity(); });
  tabStrip_->addSubview(downloadEnable_);
  downloaded_ = std::make_shared<ui::Button>(style::kDoneButton);
  styleTabButton(*downloaded_, style::kDoneTab);
  downloaded_->addTarget(ui::ControlEvent::TouchUpInside, [this](ui::Control&) { getDownloadedCity(); });
  tabStrip_->addSubview(downloaded_);
  // The shown tab's button is selected and disabled, so each press changes tab.
  downloadEnable_->setSelected(true);
  downloadEnable_->setEnabled(false);
  downloaded_->setSelected(false);
  downloaded_->setEnabled(true);
}

void WDRPersonalCityDownloadController::buildTable() {
  tableArea_ = std::make_shared<ui::View>(style::kTableArea);
  auto frameImage = ui::Image::named("scrbg.png");
  frameImage.leftCapWidth = style::kTableCaps;
  frameImage.topCapHeight = style::kTableCaps;
  tableArea_->setBackgroundImage(frameImage);
  view()->addSubview(tableArea_);
  table_ =
      std::make_shared<ui::TableView>(ui::Rect(0, 0, style::kTableArea.width(), style::kTableArea.height()));
  table_->setBackgroundColor(ui::kClear);
  table_->separatorColor = ui::kClear;
  table_->rowHeight = style::kRowHeight;
  table_->setDataSource(this);
  table_->setDelegate(this);
  tableArea_->addSubview(table_);
}

void WDRPersonalCityDownloadController::loadCities() {
  load_.run(
      [] {
        Lists lists;
        WDRCityDao cities;
        for (auto& city : cities.getAllCitys()) {
          if (isDownloaded(cities, city.cityId)) {
            lists.downloaded.push_back(std::move(city));
          } else {
            lists.downloadable.push_back(std::move(city));
          }
        }
        return lists;
      },
      [this](Lists lists) {
        cellList_ = std::move(lists.downloadable);
        downCellList_ = std::move(lists.downloaded);
        table_->reloadData();
        refresh();
      });
}

void WDRPersonalCityDownloadController::viewWillAppear(bool) {
  table_->reloadData();
  refresh();
  timeStart();
}

void WDRPersonalCityDownloadController::viewDidDisappear(bool) {
  lifetime_.cancel(timer_);
  timer_ = 0;
}

void WDRPersonalCityDownloadController::timeStart() {
  lifetime_.cancel(timer_);
  timer_ = lifetime_.every(style::kRefreshSeconds, [this] { refresh(); });
}

const std::vector<WDRCity>& WDRPersonalCityDownloadController::shownList() const {
  if (isSearch_) return searchArray_;
  return isDone_ ? downCellList_ : cellList_;
}

int WDRPersonalCityDownloadController::numberOfRows(ui::TableView&, int) {
  if (!isSearch_ && !isDone_) platform::log().info("celllist count :{}", cellList_.size());
  return static_cast<int>(shownList().size());
}

double WDRPersonalCityDownloadController::heightForRow(ui::TableView&, ui::IndexPath) {
  return style::kRowHeight;
}

std::shared_ptr<ui::TableViewCell> WDRPersonalCityDownloadController::cellForRow(ui::TableView& table,
                                                                                 ui::IndexPath indexPath) {
  auto cell = std::dynamic_pointer_cast<WDRCityDownloadCell>(
      table.dequeueReusableCell(WDRCityDownloadCell::kReuseIdentifier));
  if (!cell) {
    cell = std::make_shared<WDRCityDownloadCell>();
    cell->onStart = [this](ui::Button& sender) { startDownload(sender); };
    cell->onPause = [this](ui::Button& sender) { stopDownload(sender); };
  }
  const auto& city = shownList().at(static_cast<std::size_t>(indexPath.row));
  cell->showCity(city, indexPath.row, isDone_, !(isDone_ && !isSearch_));
  WDRCityCellDao records;
  if (!records.searchDownLoadWithCityId(city.cityId, CityDownload::kStateStopped).empty()) {
    if (auto first = records.searchDownloadWithCityId(city.cityId)) cell->showStopped(*first);
  }
  if (!records.searchDownLoadWithCityId(city.cityId, CityDownload::kStateDownloading).empty())
    cell->showPause(true);
  return cell;
}

void WDRPersonalCityDownloadController::startDownload(ui::Button& sender) {
  const int row = sender.tag() / style::kStartTagFactor - 1;
  const auto& list = isSearch_ ? searchArray_ : cellList_;
  if (row < 0 || row >= static_cast<int>(list.size())) return;
  // The other button is looked up in the pressed button's own row: tags of
  // different rows can coincide (7 × 4 and 4 × 7).
  if (auto* cell = dynamic_cast<WDRCityDownloadCell*>(table_->cellForRow({0, row}))) cell->showPause(true);
  const std::int32_t cityId = list[static_cast<std::size_t>(row)].cityId;
  WDRCityDao cities;
  if (auto stored = cities.getCity(cityId); stored && stored->cityId != 0) {
    stored->isDownload = 2;
    cities.update(*stored);
  }
  running_.insert(cityId);
  paused_.erase(cityId);
  if (auto& start = app_.services<DownloadsServices>().startDownload) start(cityId);
}

void WDRPersonalCityDownloadController::stopDownload(ui::Button& sender) {
  const int row = sender.tag() / style::kPauseTagFactor - 1;
  const auto& list = isSearch_ ? searchArray_ : cellList_;
  if (row < 0 || row >= static_cast<int>(list.size())) return;
  if (auto* cell = dynamic_cast<WDRCityDownloadCell*>(table_->cellForRow({0, row}))) cell->showPause(false);
  const std::int32_t cityId = list[static_cast<std::size_t>(row)].cityId;
  running_.erase(cityId);
  paused_.insert(cityId);
  if (auto& cancel = app_.services<DownloadsServices>().cancelDownload) cancel(cityId);
}

void WDRPersonalCityDownloadController::getDownloadedCity() {
  if (isSearch_) {
    searchBar_->setText("");
    isSearch_ = false;
  }
  disKeyBoard();
  isDone_ = !isDone_;
  auto strip = ui::Image::named("buttonBg2.png");
  tabStrip_->setImage(strip);
  downloadEnable_->setSelected(false);
  downloadEnable_->setEnabled(true);
  downloaded_->setSelected(true);
  downloaded_->setEnabled(false);
  ui::Animator::current().transition(*tableArea_, ui::ViewTransition::FlipFromRight, style::kFlipSeconds,
                                     [this] { table_->reloadData(); });
}

void WDRPersonalCityDownloadController::getEnableCity() {
  if (isSearch_) {
    isSearch_ = false;
    searchBar_->setText("");
  }
  disKeyBoard();
  isDone_ = !isDone_;
  downloaded_->setSelected(false);
  downloaded_->setEnabled(true);
  downloadEnable_->setSelected(true);
  downloadEnable_->setEnabled(false);
  tabStrip_->setImage(ui::Image::named("buttonBg1.png"));
  ui::Animator::current().transition(*tableArea_, ui::ViewTransition::FlipFromLeft, style::kFlipSeconds,
                                     [this] { table_->reloadData(); });
}

std::optional<int> WDRPersonalCityDownloadController::shownRow(std::int32_t cityId) const {
  const auto& list = shownList();
  auto it = std::find_if(list.begin(), list.end(), [cityId](const WDRCity& c) { return c.cityId == cityId; });
  if (it == list.end()) return std::nullopt;
  return static_cast<int>(it - list.begin());
}

WDRCityDownloadCell* WDRPersonalCityDownloadController::rowShowing(std::int32_t cityId) {
  const auto row = shownRow(cityId);
  return row ? dynamic_cast<WDRCityDownloadCell*>(table_->cellForRow({0, *row})) : nullptr;
}

void WDRPersonalCityDownloadController::refresh() {
  auto& services = app_.services<DownloadsServices>();
  const auto queued = services.queuedCityIds ? services.queuedCityIds() : std::vector<std::int32_t>{};
  platform::log().info("对列数:{}", queued.size());
  const auto walk = isSearch_ ? searchArray_ : cellList_;
  WDRCityCellDao records;
  bool moved = false;
  std::vector<ui::IndexPath> rebuilt;  // rows built again from their records
  bool interrupted = false;
  bool unpackFailed = false, unpackRanOutOfSpace = false;
  for (const auto& city : walk) {
    auto record = records.searchDownloadWithCityId(city.cityId);
    if (!record) continue;
    platform::log().info("index : {}", record->isDownload);
    const bool inQueue = std::find(queued.begin(), queued.end(), city.cityId) != queued.end();
    const bool firstInQueue = !queued.empty() && queued.front() == city.cityId;
    // A work item started here that has left the queue short of state 6
    // ended in failure; it is told once.
    auto endedHere = [&] { return !inQueue && running_.erase(city.cityId) > 0; };
    switch (record->isDownload) {
      case CityDownload::kStateDownloading:
        if (paused_.count(city.cityId)) {
          // Paused here, its cancelled work item still winding down.
        } else if (inQueue) {
          running_.insert(city.cityId);
          if (auto* cell = rowShowing(city.cityId)) cell->showRunning(*record);
        } else if (endedHere()) {
          // Ended before its transfer: the server gave no package name, or
          // could not be reached for one.
          interrupted = true;
          if (auto* cell = rowShowing(city.cityId)) cell->showPause(false);
        }
        break;
      case CityDownload::kStateStopped:
        // Stopped without the pause button: the network, the server or the
        // storage failed. The partial file stays for a later start.
        if (endedHere()) {
          interrupted = true;
          if (auto* cell = rowShowing(city.cityId)) cell->showPause(false);
        }
        break;
      case CityDownload::kStateUnpacking:
        if (firstInQueue) {
          if (auto* cell = rowShowing(city.cityId)) cell->showStatus(style::kUnpacking);
        } else if (endedHere()) {
          // The package could not be unpacked; a new start downloads it again.
          // A full device is said as such: downloading again would not help.
          unpackFailed = true;
          unpackRanOutOfSpace = unpackRanOutOfSpace || CityDownload::unpackRanOutOfSpace(city.cityId);
          if (auto row = shownRow(city.cityId)) rebuilt.push_back({0, *row});
        }
        break;
      case CityDownload::kStateInstalling:
        if (firstInQueue) {
          if (auto* cell = rowShowing(city.cityId)) cell->showStatus(style::kInstalling);
        }
        break;
      case CityDownload::kStateInstalled: {
        running_.erase(city.cityId);
        auto it = std::find_if(cellList_.begin(), cellList_.end(),
                               [&](const WDRCity& c) { return c.cityId == city.cityId; });
        if (it != cellList_.end()) {
          downCellList_.push_back(*it);
          cellList_.erase(it);
          moved = true;
        }
        break;
      }
      case CityDownload::kStateInstallFailed:
        // The installer has told the user; the row offers the start again.
        if (endedHere()) {
          if (auto row = shownRow(city.cityId)) rebuilt.push_back({0, *row});
        }
        break;
      default:
        break;
    }
  }
  if (moved) {
    table_->reloadData();
  } else if (!rebuilt.empty()) {
    table_->reloadRows(rebuilt);
  }
  if (unpackRanOutOfSpace) {
    ui::showMessage("温馨提示", download_notice::kNoSpace, "确定");
  } else if (unpackFailed) {
    ui::showMessage("温馨提示", style::kUnpackFailed, "确定");
  } else if (interrupted) {
    ui::showMessage("温馨提示", style::kInterrupted, "确定");
  }
}

void WDRPersonalCityDownloadController::disKeyBoard() {
  searchBar_->resignFirstResponder();
  if (disBtn_) disBtn_->removeFromSuperview();
}

void WDRPersonalCityDownloadController::searchBarTextDidBeginEditing(ui::SearchBar&) {
  // The table is not reloaded when the search begins: until the search key
  // filters them, the results are the tab's rows on screen, so that rows
  // scrolled into view and the rows' buttons read the cities they show (an
  // empty or earlier result list was read instead).
  if (!isSearch_) searchArray_ = isDone_ ? downCellList_ : cellList_;
  isSearch_ = true;
  if (!disBtn_) {
    disBtn_ = std::make_shared<ui::Button>(style::kOverlay);
    disBtn_->setBackgroundColor(ui::kClear);
    disBtn_->addTarget(ui::ControlEvent::TouchUpInside, [this](ui::Control&) { disKeyBoard(); });
  }
  if (!disBtn_->superview()) view()->addSubview(disBtn_);
}

void WDRPersonalCityDownloadController::searchButtonClicked(ui::SearchBar&) {
  searchArray_.clear();
  const std::string text = searchBar_->text();
  for (const auto& city : isDone_ ? downCellList_ : cellList_) {
    if (cityNameBeginsWith(city.cityName.value_or(""), text)) searchArray_.push_back(city);
  }
  disKeyBoard();
  table_->reloadData();
}

}  // namespace wandora
