#pragma once

#include <cstdint>

#include "screens/common/BackgroundWork.h"
#include "ui/ViewController.h"

namespace wandora {

class AppContext;

// A tap on a sign-in point: the hotspot is fetched on a worker; a hotspot
// whose detail is stored opens its detail screen, otherwise the user is told
// to download the city's package first.
void openSignInPoint(AppContext& app, ui::ViewController& from, BackgroundWork& work, std::int32_t hotspotId);

}  // namespace wandora
