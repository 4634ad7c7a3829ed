/*
 * Opens the detail screen of a tapped sign-in point. The hotspot is fetched with the registered
 * service on the caller's BackgroundWork while the wait view shows. Only a hotspot with isDownload
 * equal to 1 is opened: it is moved into HotspotArguments with the opener and pushed on the
 * opener's navigation controller. Every other outcome, including a failed fetch, shows the same
 * not-downloaded alert.
 */
#include "screens/activities/PointOpening.h"

#include "screens/activities/ActivitiesServices.h"
#include "screens/activities/ActivitiesStyle.h"
#include "screens/common/AppContext.h"
#include "screens/common/ScreenNames.h"
#include "ui/Alert.h"
#include "ui/NavigationController.h"
#include "ui/ScreenHelpers.h"

namespace wandora {

namespace style = activities_style;

void openSignInPoint(AppContext& app, ui::ViewController& from, BackgroundWork& work,
                     std::int32_t hotspotId) {
  ui::showWaitView(std::nullopt);
  // Without a registered fetch service the result is nullopt, which is handled as not downloaded.
  work.run([fetch = app.services<ActivitiesServices>().hotspotById,
            hotspotId] { return fetch ? fetch(hotspotId) : std::nullopt; },
           [&app, &from](std::optional<WDRHotspot> hotspot) {
             ui::removeWaitView();
             if (!hotspot || hotspot->isDownload != 1) {
               ui::showMessage(style::kAlertTitle, style::kNotDownloaded, style::kAlertButton);
               return;
             }
             HotspotArguments args;
             args.opener = &from;
             args.hotspot = std::move(*hotspot);
             // A screen outside a navigation controller pushes nothing.
             if (auto* nav = from.navigationController())
               nav->pushViewController(app.registry().make(screens::kHotspotsInfo, args), true);
           },
           [] {
             ui::removeWaitView();
             ui::showMessage(style::kAlertTitle, style::kNotDownloaded, style::kAlertButton);
           });
}

}  // namespace wandora
