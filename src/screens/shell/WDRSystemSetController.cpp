/*
 * Settings screen that binds four switches to bundle cache keys and shows the stored travel mode
 * in a label. The views are made once in viewDidLoad, while viewWillAppear re-reads every value
 * from the cache and reloads the table each time the screen appears. cellForRow maps the section
 * and row through kLabels, giving switch accessories to the switch rows and the label to section
 * 1, row 0. Selecting that row pushes the travel mode screen.
 */
#include "screens/shell/WDRSystemSetController.h"

#include "core/WDRBundleCache.h"
#include "core/WDRSysConfig.h"
#include "screens/common/SkinBackground.h"
#include "screens/shell/WDRTravelModeController.h"
#include "ui/BackButton.h"
#include "ui/NavigationController.h"

namespace wandora {

WDRSystemSetController::WDRSystemSetController() {
  setTitle("系统设置");
}

// Each change writes the switch's new state under its key at once; there is no save step. The key
// is copied into a std::string so the handler owns it.
std::shared_ptr<ui::Switch> WDRSystemSetController::makeSwitch(const char* key) {
  auto control = std::make_shared<ui::Switch>();
  std::string name = key;
  control->addTarget(ui::ControlEvent::ValueChanged, [name](ui::Control& sender) {
    WDRBundleCache::setBundleCacheValue(static_cast<ui::Switch&>(sender).isOn(), name);
  });
  return control;
}

void WDRSystemSetController::viewDidLoad() {
  ui::BackButton::install(*this);
  auto root = view();
  setSkinBackground(*root);
  elec_ = makeSwitch(WDRBundleCache::kElecPreference);
  update_ = makeSwitch(WDRBundleCache::kUpdatePreference);
  location_ = makeSwitch(WDRBundleCache::kLocationPreference);
  autoplay_ = makeSwitch(WDRBundleCache::kAutoplayPreference);
  travelMode_ = std::make_shared<ui::Label>(ui::Rect(0, 0, 60, 20));
  travelMode_->setFont(ui::Font::system(14));
  travelMode_->setTextColor(ui::rgb(0, 0, 255));
  table_ = std::make_shared<ui::TableView>(root->bounds(), ui::TableStyle::Grouped);
  table_->setAutoresizingMask(ui::kFlexibleWidth | ui::kFlexibleHeight);
  table_->setDataSource(this);
  table_->setDelegate(this);
  root->addSubview(table_);
}

void WDRSystemSetController::viewWillAppear(bool animated) {
  (void)animated;
  // A missing value shows as off for three switches and as on for autoplay.
  elec_->setOn(WDRBundleCache::boolValue(WDRBundleCache::kElecPreference).value_or(false));
  update_->setOn(WDRBundleCache::boolValue(WDRBundleCache::kUpdatePreference).value_or(false));
  location_->setOn(WDRBundleCache::boolValue(WDRBundleCache::kLocationPreference).value_or(false));
  autoplay_->setOn(WDRBundleCache::boolValue(WDRBundleCache::kAutoplayPreference).value_or(true));
  auto mode = WDRBundleCache::getBundleCacheValue(std::string(WDRBundleCache::kTravelModePreference));
  // A missing or non-string value leaves the label empty.
  travelMode_->setText(mode && mode->is_string() ? mode->get<std::string>() : std::string());
  table_->reloadData();
}

std::shared_ptr<ui::TableViewCell> WDRSystemSetController::cellForRow(ui::TableView&,
                                                                      ui::IndexPath indexPath) {
  static const char* const kLabels[2][3] = {{"智能省电模式", "软件更新提示", nullptr},
                                            {"行进模式", "自动定位城市", "自动播放音频"}};
  auto cell = std::make_shared<ui::TableViewCell>();
  cell->textLabel().setText(kLabels[indexPath.section][indexPath.row]);
  cell->selectionStyle = ui::SelectionStyle::None;
  std::shared_ptr<ui::View> accessory;
  if (indexPath.section == 0) {
    accessory = indexPath.row == 0 ? elec_ : update_;
  } else if (indexPath.row == 0) {
    cell->setAccessoryType(ui::Accessory::DisclosureIndicator);
    cell->selectionStyle = ui::SelectionStyle::Blue;
    // Only one label exists, so it is taken from any earlier cell and placed in the newest cell
    // built for this row. Its frame is reset each time.
    travelMode_->removeFromSuperview();
    travelMode_->setFrame(ui::Rect(200, 12, 60, 20));
    cell->contentView().addSubview(travelMode_);
  } else {
    accessory = indexPath.row == 1 ? location_ : autoplay_;
  }
  // The travel row has no accessory view; it uses the disclosure indicator instead.
  if (accessory) cell->setAccessoryView(accessory);
  return cell;
}

void WDRSystemSetController::didSelectRow(ui::TableView& table, ui::IndexPath indexPath) {
  // The deselection keeps the highlight from staying on the row. The travel-mode label is
  // refreshed in viewWillAppear, not here.
  table.deselectRow(indexPath, true);
  if (indexPath.section == 1 && indexPath.row == 0) {
    if (auto* nav = navigationController())
      nav->pushViewController(std::make_shared<WDRTravelModeController>(), true);
  }
}

}  // namespace wandora
