#include "screens/common/HotspotOpening.h"

#include "screens/common/AppContext.h"
#include "screens/common/ScreenArguments.h"
#include "ui/NavigationController.h"
#include "ui/ScreenHelpers.h"

namespace wandora {

void openHotspotScreen(AppContext& app, ui::ViewController& from, BackgroundWork& work,
                       std::function<std::optional<WDRHotspot>(std::int32_t)> lookup, const char* screen,
                       std::int32_t hotspotId) {
  ui::showWaitView(std::nullopt);
  work.run([lookup = std::move(lookup), hotspotId] { return lookup(hotspotId); },
           [&app, &from, screen](std::optional<WDRHotspot> found) {
             ui::removeWaitView();
             if (!found) return;
             HotspotArguments args;
             args.opener = &from;
             args.hotspot = std::move(*found);
             if (auto* nav = from.navigationController())
               nav->pushViewController(app.registry().make(screen, args), true);
           },
           [] { ui::removeWaitView(); });
}

}  // namespace wandora
