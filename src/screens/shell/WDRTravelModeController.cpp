#include "screens/shell/WDRTravelModeController.h"

#include "core/WDRBundleCache.h"
#include "ui/BackButton.h"

namespace wandora {
namespace {

const char* const kModes[2] = {WDRBundleCache::kTravelModeWalking, WDRBundleCache::kTravelModeDriving};

std::string storedMode() {
  auto value = WDRBundleCache::getBundleCacheValue(std::string(WDRBundleCache::kTravelModePreference));
  return value && value->is_string() ? value->get<std::string>() : std::string();
}

}  // namespace

WDRTravelModeController::WDRTravelModeController() {
  setTitle("行进模式");
}

void WDRTravelModeController::viewDidLoad() {
  ui::BackButton::install(*this);
  table_ = std::make_shared<ui::TableView>(view()->bounds(), ui::TableStyle::Grouped);
  table_->setAutoresizingMask(ui::kFlexibleWidth | ui::kFlexibleHeight);
  table_->setDataSource(this);
  table_->setDelegate(this);
  view()->addSubview(table_);
}

std::shared_ptr<ui::TableViewCell> WDRTravelModeController::cellForRow(ui::TableView&,
                                                                       ui::IndexPath indexPath) {
  auto cell = std::make_shared<ui::TableViewCell>();
  cell->textLabel().setText(kModes[indexPath.row]);
  cell->setAccessoryType(storedMode() == kModes[indexPath.row] ? ui::Accessory::Checkmark
                                                               : ui::Accessory::None);
  return cell;
}

void WDRTravelModeController::didSelectRow(ui::TableView& table, ui::IndexPath indexPath) {
  WDRBundleCache::setBundleCacheValue(std::string(kModes[indexPath.row]),
                                      WDRBundleCache::kTravelModePreference);
  for (int row = 0; row < 2; ++row) {
    if (auto* cell = table.cellForRow(ui::IndexPath{0, row})) {
      cell->setAccessoryType(row == indexPath.row ? ui::Accessory::Checkmark : ui::Accessory::None);
    }
  }
  table.deselectRow(indexPath, true);
}

}  // namespace wandora
