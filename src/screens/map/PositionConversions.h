#pragma once

#include <functional>
#include <optional>

#include "platform/Location.h"
#include "screens/common/BackgroundWork.h"
#include "screens/common/ScreenLifetime.h"

namespace wandora {

class AppContext;

// A screen's delivered positions through the position pipeline (the map
// services' conversion, which asks the guide server and stores the session
// values), one at a time on a worker. A position delivered while one is
// converted waits, a newer one replacing it, and is converted when that one
// is done or failed: a slow answer never stores an older position over a
// newer one, and workers do not pile up behind a server that does not answer.
// A member of the screen, declared after its ScreenLifetime.
class PositionConversions {
 public:
  // Called on the interface thread with each delivered position and what it
  // was converted to, while the screen lives.
  using Converted =
      std::function<void(const platform::Location& delivered, const platform::Location& converted)>;

  // `mapTab`: the map tab's pipeline, which also stores the world position
  // and the city (see WDRPositionSession::convertAndStore).
  PositionConversions(AppContext& app, const ScreenLifetime& lifetime, bool mapTab, Converted converted = {});

  void deliver(const platform::Location& delivered);

 private:
  void convert(const platform::Location& delivered);
  void next();

  AppContext& app_;
  bool mapTab_;
  Converted converted_;
  BackgroundWork work_;
  // The newest position delivered while an earlier one was being converted.
  std::optional<platform::Location> pending_;
};

}  // namespace wandora
