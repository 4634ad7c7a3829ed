#pragma once

#include <string>
#include <vector>

#include "screens/common/ScreenArguments.h"
#include "store/records/WDRActivity.h"
#include "store/records/WDRHotspot.h"

namespace wandora {

// An activity's screens: the activity sign-in screen (with the activity's
// points as fetched for the member) and the prize screen (with the prize
// serial number, empty when the server gave none).
struct ActivityArguments : ScreenArguments {
  WDRActivity activity;
  std::vector<WDRHotspot> hotspotList;
  std::string prizeNumber;
};

}  // namespace wandora
