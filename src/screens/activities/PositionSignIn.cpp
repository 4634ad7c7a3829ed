/*
 * Helpers that both sign-in screens use to sign in by position. startSignInLocating makes the
 * location manager on the first call only and registers its teardown with the screen's lifetime.
 * It restarts updates on every call. signInByPosition checks the position and sends it with the
 * member id on a worker, then shows the answer in an alert.
 */
#include "screens/activities/PositionSignIn.h"

#include <string>

#include "core/WDRSysConfig.h"
#include "screens/activities/ActivitiesServices.h"
#include "screens/activities/ActivitiesStyle.h"
#include "screens/common/AppContext.h"
#include "server/WDRActivityService.h"
#include "server/WDRMemberSession.h"
#include "ui/Alert.h"
#include "ui/ScreenHelpers.h"

namespace wandora {

namespace style = activities_style;

void startSignInLocating(std::shared_ptr<platform::LocationManager>& location,
                         platform::LocationManagerDelegate* delegate, ScreenLifetime& lifetime) {
  // Only the first call creates the manager, so repeated appearances register the teardown just
  // once.
  if (!location) {
    location = WDRSysConfig::getElecLocationManager(delegate);
    // The lambda holds its own shared_ptr to the manager, which keeps the manager alive until the
    // lifetime ends.
    lifetime.onEnd([location] {
      location->setDelegate(nullptr);
      location->stopUpdatingLocation();
    });
  }
  location->startUpdatingLocation();
}

void signInByPosition(AppContext& app, BackgroundWork& work,
                      const std::optional<platform::Location>& position) {
  // A missing position becomes 0,0, and isValidPosition decides whether that counts.
  const double longitude = position ? position->longitude : 0.0;
  const double latitude = position ? position->latitude : 0.0;
  auto tell = [](const std::string& message) {
    ui::showMessage(style::kAlertTitle, message, style::kAlertButton);
  };
  if (!WDRActivityService::isValidPosition(longitude, latitude))
    return tell(WDRActivityService::kLocateFailed);
  ui::showWaitView(std::nullopt);
  work.run(
      [sign = app.services<ActivitiesServices>().signByPosition, longitude, latitude,
       member = WDRMemberSession::memberId()] {
        // Without a registered service the answer is empty, which the result handler turns into
        // the network-failure message.
        return sign ? sign(longitude, latitude, member) : std::string();
      },
      [tell](std::string message) {
        ui::removeWaitView();
        tell(message.empty() ? WDRActivityService::kNetworkFailed : message);
      },
      [tell] {
        ui::removeWaitView();
        tell(WDRActivityService::kNetworkFailed);
      });
}

}  // namespace wandora
