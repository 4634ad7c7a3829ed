#pragma once

#include "screens/channels/WDRChannelListController.h"

namespace wandora {

// The channel list in its second layout: rows of
// WDRChannelListTwoCell; note screens are not given the channel.
class WDRChannelListTwoController : public WDRChannelListController {
 public:
  using WDRChannelListController::WDRChannelListController;

 protected:
  std::shared_ptr<ui::TableViewCell> makeRow(ui::TableView& table, const WDRChannel& channel) override;
  double rowHeight() const override;
  bool passesChannelToNotes() const override { return false; }
};

}  // namespace wandora
