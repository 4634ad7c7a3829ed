#include "screens/map/PositionConversions.h"

#include "screens/common/AppContext.h"
#include "screens/map/MapServices.h"

namespace wandora {

PositionConversions::PositionConversions(AppContext& app, const ScreenLifetime& lifetime, bool mapTab,
                                         Converted converted)
    : app_(app), mapTab_(mapTab), converted_(std::move(converted)), work_(lifetime) {}

void PositionConversions::deliver(const platform::Location& delivered) {
  if (work_.busy()) {
    pending_ = delivered;
    return;
  }
  convert(delivered);
}

void PositionConversions::convert(const platform::Location& delivered) {
  // The conversion asks the guide server: off the interface thread.
  auto convert = app_.services<MapServices>().convertPosition;
  work_.run([convert, delivered, mapTab = mapTab_] { return convert(delivered, mapTab); },
            [this, delivered](platform::Location converted) {
              if (converted_) converted_(delivered, converted);
              next();
            },
            [this] { next(); });
}

void PositionConversions::next() {
  if (!pending_) return;
  const platform::Location waiting = *pending_;
  pending_.reset();
  convert(waiting);
}

}  // namespace wandora
