#include "screens/map/register.h"

#include "screens/common/AppContext.h"
#include "screens/common/ScreenArguments.h"
#include "screens/common/ScreenNames.h"
#include "screens/map/WDRHotspotMapViewController.h"
#include "screens/map/WDRNavMapViewController.h"
#include "screens/map/WDRNavViewController.h"

namespace wandora {

void registerMapScreens(ScreenRegistry& registry) {
  registry.add(screens::kNavMap, [](AppContext& app, const ScreenArguments&) {
    return std::make_shared<WDRNavMapViewController>(app);
  });
  registry.add<HotspotArguments>(screens::kHotspotMap, [](AppContext& app, const HotspotArguments& args) {
    return std::make_shared<WDRHotspotMapViewController>(app, args.hotspot);
  });
  registry.add<HotspotArguments>(screens::kNavView, [](AppContext& app, const HotspotArguments& args) {
    return std::make_shared<WDRNavViewController>(app, args.hotspot);
  });
}

}  // namespace wandora
