#include "screens/activities/WDRSignInController.h"

#include "core/WDRSysConfig.h"
#include "platform/Log.h"
#include "screens/activities/ActivitiesServices.h"
#include "screens/activities/ActivitiesStyle.h"
#include "screens/activities/PointOpening.h"
#include "screens/activities/PositionSignIn.h"
#include "screens/activities/WDRActivityHotspotCell.h"
#include "screens/activities/WDRSignInCell.h"
#include "screens/common/AppContext.h"
#include "screens/common/SkinBackground.h"
#include "server/WDRActivityService.h"
#include "ui/Alert.h"
#include "ui/BackButton.h"
#include "ui/ScreenHelpers.h"

namespace wandora {
namespace {

namespace style = activities_style;

constexpr int kCodeRow = 0;
constexpr int kPositionRow = 1;
constexpr double kCaptionHeight = 24;

}  // namespace

WDRSignInController::WDRSignInController(AppContext& app, std::vector<WDRHotspot> hotspotList)
    : app_(app), hotspotList_(std::move(hotspotList)) {
  setTitle(style::kSignInTitle);
}

WDRSignInController::~WDRSignInController() {
  if (location_) {
    location_->setDelegate(nullptr);
    location_->stopUpdatingLocation();
  }
}

void WDRSignInController::viewDidLoad() {
  ui::BackButton::install(*this);
  auto root = view();
  setSkinBackground(*root);
  const double width = root->bounds().width();
  const double height = root->bounds().height();
  const double methodsHeight = 2 * style::kMethodRowHeight;
  methods_ = std::make_shared<ui::TableView>(ui::Rect(0, 10, width, methodsHeight));
  methods_->setTag(style::kMethodListTag);
  methods_->setBackgroundColor(ui::kClear);
  methods_->setDataSource(this);
  methods_->setDelegate(this);
  root->addSubview(methods_);

  const double captionTop = 10 + methodsHeight + 10;
  caption_ = std::make_shared<ui::Label>(ui::Rect(10, captionTop, width - 20, kCaptionHeight));
  caption_->setFont(ui::Font::boldSystem(14));
  caption_->setText(style::kPointsCaption);
  caption_->setBackgroundColor(ui::kClear);
  caption_->setHidden(hotspotList_.empty());
  root->addSubview(caption_);

  const double listTop = captionTop + kCaptionHeight;
  points_ = std::make_shared<ui::TableView>(ui::Rect(0, listTop, width, height - listTop));
  points_->setAutoresizingMask(ui::kFlexibleWidth | ui::kFlexibleHeight);
  points_->setTag(style::kPointListTag);
  points_->setBackgroundColor(ui::kClear);
  points_->setDataSource(this);
  points_->setDelegate(this);
  root->addSubview(points_);
}

void WDRSignInController::viewWillAppear(bool) {
  startSignInLocating(location_, this, lifetime_);
}

void WDRSignInController::viewWillDisappear(bool) {
  if (location_) location_->stopUpdatingLocation();
}

void WDRSignInController::didUpdateToLocation(platform::LocationManager&,
                                              const platform::Location& newLocation,
                                              const std::optional<platform::Location>&) {
  // Kept by the screen only: the session's "KEY_COORDINATE" holds the map
  // system's position, which the map tab and the route screen write.
  position_ = newLocation;
  points_->reloadData();
}

int WDRSignInController::numberOfRows(ui::TableView& table, int) {
  if (table.tag() == style::kMethodListTag) return 2;
  return static_cast<int>(hotspotList_.size());
}

double WDRSignInController::heightForRow(ui::TableView& table, ui::IndexPath) {
  return table.tag() == style::kMethodListTag ? style::kMethodRowHeight : style::kPointRowHeight;
}

std::shared_ptr<ui::TableViewCell> WDRSignInController::cellForRow(ui::TableView& table,
                                                                   ui::IndexPath indexPath) {
  if (table.tag() == style::kMethodListTag) {
    auto cell =
        std::dynamic_pointer_cast<WDRSignInCell>(table.dequeueReusableCell(WDRSignInCell::kReuseIdentifier));
    if (!cell) cell = std::make_shared<WDRSignInCell>();
    if (indexPath.row == kCodeRow) {
      cell->show(style::kCodeImage, style::kCodeTitle, style::kCodeDetail);
    } else {
      cell->show(style::kGpsImage, style::kGpsTitle, style::kGpsDetail);
    }
    cell->setChosen(table.indexPathForSelectedRow() == indexPath);
    return cell;
  }
  auto cell = std::dynamic_pointer_cast<WDRActivityHotspotCell>(
      table.dequeueReusableCell(WDRActivityHotspotCell::kReuseIdentifier));
  if (!cell) cell = std::make_shared<WDRActivityHotspotCell>();
  const auto& hotspot = hotspotList_.at(static_cast<std::size_t>(indexPath.row));
  std::string distance;
  if (position_ && WDRActivityService::isValidPosition(position_->longitude, position_->latitude)) {
    distance = WDRActivityService::distanceText(platform::geodesicDistance(
        position_->latitude, position_->longitude, hotspot.latitude, hotspot.longitude));
  }
  cell->show(hotspot, distance);
  return cell;
}

void WDRSignInController::didSelectRow(ui::TableView& table, ui::IndexPath indexPath) {
  if (table.tag() == style::kMethodListTag) {
    for (int row = 0; row < 2; ++row) {
      if (auto* cell = dynamic_cast<WDRSignInCell*>(table.cellForRow({0, row})))
        cell->setChosen(row == indexPath.row);
    }
    if (indexPath.row == kCodeRow) {
      scanCode();
    } else if (indexPath.row == kPositionRow) {
      signByPosition();
    }
    return;
  }
  table.deselectRow(indexPath);
  openSignInPoint(app_, *this, open_, hotspotList_.at(static_cast<std::size_t>(indexPath.row)).hotspotId);
}

void WDRSignInController::didDeselectRow(ui::TableView& table, ui::IndexPath indexPath) {
  if (auto* cell = dynamic_cast<WDRSignInCell*>(table.cellForRow(indexPath))) cell->setChosen(false);
}

void WDRSignInController::scanCode() {
  auto reader = std::make_shared<ui::QRReader>();
  reader->setDelegate(this);
  presentModalViewController(reader, true);
}

void WDRSignInController::didCancel(ui::QRReader&) {
  dismissModalViewController(true);
}

void WDRSignInController::didReadSymbols(ui::QRReader&, const std::vector<std::string>& texts) {
  const std::string text = texts.empty() ? std::string() : texts.front();
  platform::log().info("zbar url:{}", text);
  dismissModalViewController(true);
  if (texts.size() > 1) {
    showResult("", style::kSeveralCodes);
    return;
  }
  ui::showWaitView(std::nullopt);
  sign_.run([sign = app_.services<ActivitiesServices>().signByCode,
             text] { return sign ? sign(text) : std::string(WDRActivityService::kSignFailed); },
            [this](std::string message) {
              ui::removeWaitView();
              showResult("", message);
            },
            [this] {
              ui::removeWaitView();
              showResult("", WDRActivityService::kSignFailed);
            });
}

void WDRSignInController::signByPosition() {
  signInByPosition(app_, sign_, position_);
}

void WDRSignInController::showResult(const std::string& title, const std::string& message) {
  ui::showMessage(title, message, style::kAlertButton);
}

}  // namespace wandora
