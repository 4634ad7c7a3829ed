#pragma once

#include <functional>
#include <memory>

#include "ui/Geometry.h"
#include "ui/MapView.h"
#include "ui/SegmentedControl.h"

namespace wandora {

// The map type control of the hotspot map screens: "地图" and "卫星" in the
// application's green, showing `mapType`. Choosing a segment sets `mapType`
// (kMapTypeStandard or kMapTypeSatellite), switches `map` to that type and
// runs `changed` (the screen redraws its markers, whose places depend on the
// type). `mapType` and `map` belong to the screen that shows the control and
// live as long as it.
std::shared_ptr<ui::SegmentedControl> makeMapTypeControl(ui::Rect frame, int& mapType, ui::MapView& map,
                                                         std::function<void()> changed);

}  // namespace wandora
