#pragma once

#include <cstdint>
#include <optional>

#include "screens/common/BackgroundWork.h"
#include "screens/common/ScreenLifetime.h"
#include "store/records/WDRChannel.h"
#include "ui/ViewController.h"

namespace ui {
class NavigationController;
}

namespace wandora {

class AppContext;

// Opens the content a channel row stands for, by the channel's `type`:
// the object is loaded on a worker under the
// busy indicator, then its screen is opened by name through the registry, or
// the offline alert is shown. A member of the screen that owns it.
class ChannelOpener {
 public:
  ChannelOpener(AppContext& app, const ScreenLifetime& lifetime) : app_(app), work_(lifetime) {}

  // `noteChannelId`: the channel id a note screen is given (the first list
  // layout passes it, the second does not).
  void open(ui::ViewController& from, const WDRChannel& channel, std::optional<std::int32_t> noteChannelId);

  // Opens the list of a channel's children by its show type (3, 4: the
  // first layout; 2, 5: the second; otherwise nothing): online the children
  // are refreshed from the server first; offline only stored children open,
  // else the offline alert. `stack` is where the list is pushed.
  void openChildren(ui::ViewController& from, ui::NavigationController* stack, const WDRChannel& channel,
                    std::int32_t cityId);

  // The alert "温馨提示" / the offline message / "确定".
  static void showOfflineAlert();

 private:
  AppContext& app_;
  BackgroundWork work_;
};

}  // namespace wandora
