#include "screens/common/MapTypeControl.h"

#include <string>
#include <utility>
#include <vector>

#include "core/WDRSysConfig.h"
#include "geo/MapMarkers.h"

namespace wandora {
namespace {

constexpr const char* kStandardSegment = "地图";
constexpr const char* kSatelliteSegment = "卫星";

}  // namespace

std::shared_ptr<ui::SegmentedControl> makeMapTypeControl(ui::Rect frame, int& mapType, ui::MapView& map,
                                                         std::function<void()> changed) {
  auto control =
      std::make_shared<ui::SegmentedControl>(std::vector<std::string>{kStandardSegment, kSatelliteSegment});
  control->setFrame(frame);
  control->setSelectedSegmentIndex(mapType);
  control->setTintColor(WDRSysConfig::getWDRGreen());
  control->addTarget(
      ui::ControlEvent::ValueChanged, [&mapType, &map, changed = std::move(changed)](ui::Control& chosen) {
        const int index = static_cast<ui::SegmentedControl&>(chosen).selectedSegmentIndex();
        mapType = index == 1 ? kMapTypeSatellite : kMapTypeStandard;
        map.setMapType(mapType == kMapTypeSatellite ? ui::MapType::Satellite : ui::MapType::Standard);
        changed();
      });
  return control;
}

}  // namespace wandora
