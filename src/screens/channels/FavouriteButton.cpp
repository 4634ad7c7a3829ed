/*
 * Runs the favourite lookup and the toggle on `BackgroundWork` and applies each result in its
 * completion handler. Both handlers hold only weak pointers to the views, so a bar or button
 * released before the work ends is left alone.
 */
#include "screens/channels/FavouriteButton.h"

#include "ui/ScreenHelpers.h"

namespace wandora::favourite_button {

void show(BackgroundWork& work, const ChannelsServices& services, std::int32_t channelId,
          const std::shared_ptr<WDRButtomView>& bar) {
  std::weak_ptr<WDRButtomView> weak = bar;
  // The service function and the id are copied into the worker task, so the task does not read
  // `services` later.
  work.run([isIn = services.isInHouse, channelId] { return isIn(channelId); },
           [weak](bool housed) {
             auto shown = weak.lock();
             // A channel that is not a favourite leaves the picture as it is.
             if (!housed || !shown) return;
             // Buttons are matched by title, so every button titled "收藏" gets the chosen picture.
             for (auto& button : shown->buttons())
               if (button->currentTitle() == "收藏")
                 button->setImage(ui::Image::named(WDRButtomView::kHousedImage));
           });
}

void toggle(BackgroundWork& work, const ChannelsServices& services, std::int32_t channelId,
            ui::Button& button) {
  std::weak_ptr<ui::View> weak = button.shared_from_this();
  work.run([put = services.putInHouse, channelId] { return put(channelId); },
           [weak](WDRHouseContentService::Toggle outcome) {
             // The cast yields null when the view is gone or is not a button, and then nothing is
             // drawn.
             if (auto shown = std::dynamic_pointer_cast<ui::Button>(weak.lock()))
               shown->setImage(ui::Image::named(outcome.buttonImage));
           },
           [] { ui::showSuggestion("收藏失败"); });
}

}  // namespace wandora::favourite_button
