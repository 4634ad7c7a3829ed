/*
 * Opens a hotspot chosen in a travel spot or line. The hotspot is looked up on a worker while the
 * wait view is up, then its detail screen is pushed or the not-downloaded alert is shown.
 */
#include "screens/guide/TravelHotspotOpener.h"

#include "screens/common/AppContext.h"
#include "screens/common/ScreenArguments.h"
#include "screens/common/ScreenNames.h"
#include "screens/guide/GuideServices.h"
#include "screens/guide/GuideStyle.h"
#include "ui/Alert.h"
#include "ui/NavigationController.h"
#include "ui/ScreenHelpers.h"

namespace wandora {

namespace gs = guide_style;

void TravelHotspotOpener::open(std::int32_t hotspotId) {
  ui::showWaitView(std::nullopt);
  // The same handler serves a missing hotspot, one not yet downloaded and a failed lookup, which
  // is the third callback below.
  auto notDownloaded = [] {
    ui::removeWaitView();
    ui::showMessage(gs::kAlertTitle, gs::kHotspotNotDownloaded, gs::kAlertButton);
  };
  work_.run([get = app_.services<GuideServices>().hotspotById, hotspotId] { return get(hotspotId); },
            [this, notDownloaded](std::optional<WDRHotspot> hotspot) {
              // Only isDownload == 1 opens the detail; 0 or any other value gives the alert.
              if (!hotspot || hotspot->isDownload != 1) return notDownloaded();
              ui::removeWaitView();
              HotspotArguments args;
              // The detail screen gets the owning screen as its opener, not this helper.
              args.opener = &screen_;
              args.hotspot = std::move(*hotspot);
              if (auto* nav = screen_.navigationController())
                nav->pushViewController(app_.registry().make(screens::kHotspotsInfo, args), true);
            },
            notDownloaded);
}

}  // namespace wandora
