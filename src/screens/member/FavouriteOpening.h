#pragma once

#include "screens/common/BackgroundWork.h"
#include "store/records/WDRChannel.h"
#include "ui/ViewController.h"

namespace wandora {

class AppContext;

// Opens the content of a favourite channel: fetches its object on a worker
// behind the busy indicator, then pushes its screen on the navigation of
// `from` (or tells the user why it cannot open).
void openFavourite(AppContext& app, ui::ViewController& from, BackgroundWork& work, const WDRChannel& channel,
                   bool homePage);

}  // namespace wandora
