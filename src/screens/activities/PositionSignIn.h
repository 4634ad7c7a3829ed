#pragma once

#include <memory>
#include <optional>

#include "platform/Location.h"
#include "screens/common/BackgroundWork.h"
#include "screens/common/ScreenLifetime.h"

namespace wandora {

class AppContext;

// Signing in where the member stands, as both sign-in screens offer it: each
// keeps location updates of its own running while it is shown and sends the
// last position it was given.

// Starts the location updates for `delegate`. The manager is made the first
// time; when the screen's lifetime ends it stops and forgets its delegate.
void startSignInLocating(std::shared_ptr<platform::LocationManager>& location,
                         platform::LocationManagerDelegate* delegate, ScreenLifetime& lifetime);

// Sends the member's sign-in at `position` on `work` under the wait view and
// tells the server's answer in an alert (the network failure when it gave
// none or failed). Without a valid position (none counts as 0,0) the user is
// told that locating failed and nothing is sent.
void signInByPosition(AppContext& app, BackgroundWork& work,
                      const std::optional<platform::Location>& position);

}  // namespace wandora
