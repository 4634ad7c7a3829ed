#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "screens/common/BackgroundWork.h"
#include "store/records/WDRHotspot.h"
#include "ui/ViewController.h"

namespace wandora {

class AppContext;

// A page's link to a hotspot (its map, its route): the hotspot is looked up
// with `lookup` on `work` under the wait view, then the screen registered as
// `screen` is pushed with it on `from`'s navigation stack. Nothing opens when
// the hotspot is not found.
void openHotspotScreen(AppContext& app, ui::ViewController& from, BackgroundWork& work,
                       std::function<std::optional<WDRHotspot>(std::int32_t)> lookup, const char* screen,
                       std::int32_t hotspotId);

}  // namespace wandora
