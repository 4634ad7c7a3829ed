#pragma once

#include <cstdint>
#include <memory>

#include "screens/channels/ChannelsServices.h"
#include "screens/common/BackgroundWork.h"
#include "screens/common/WDRButtomView.h"

namespace wandora {

// The favourite button of the detail screens' action bar, for the content of
// one channel: its picture shows whether the channel is a favourite, and a
// tap toggles it in the store (sent to the server for a member) on a worker.
namespace favourite_button {

// Looks the channel up and shows the bar's "收藏" button as chosen when it is
// a favourite.
void show(BackgroundWork& work, const ChannelsServices& services, std::int32_t channelId,
          const std::shared_ptr<WDRButtomView>& bar);
// Toggles the favourite and redraws the button with the outcome.
void toggle(BackgroundWork& work, const ChannelsServices& services, std::int32_t channelId,
            ui::Button& button);

}  // namespace favourite_button
}  // namespace wandora
