/*
 * Supplies the second layout's rows to the shared channel list. Each row is a reused or new
 * WDRChannelListTwoCell, filled from the channel, trimmed by the list's type id and given one
 * fixed height.
 */
#include "screens/channels/WDRChannelListTwoController.h"

#include "screens/channels/ChannelsStyle.h"
#include "screens/channels/WDRChannelListTwoCell.h"

namespace wandora {

std::shared_ptr<ui::TableViewCell> WDRChannelListTwoController::makeRow(ui::TableView& table,
                                                                        const WDRChannel& channel) {
  auto cell = std::dynamic_pointer_cast<WDRChannelListTwoCell>(
      table.dequeueReusableCell(WDRChannelListTwoCell::kReuseIdentifier));
  if (!cell) cell = std::make_shared<WDRChannelListTwoCell>();
  cell->setChannel(channel);
  cell->setShowType(typeId_);
  return cell;
}

double WDRChannelListTwoController::rowHeight() const {
  return channels::kChannelTwoRowHeight;
}

}  // namespace wandora
