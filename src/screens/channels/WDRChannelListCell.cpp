/*
 * A table cell with a picture, two title labels and a distance label, laid out in the constructor.
 * `setChannel` fills them from a channel, `setShowType` hides parts for the list's show type, and
 * `prepareForReuse` empties the texts before the cell is used again.
 */
#include "screens/channels/WDRChannelListCell.h"

#include <cstdio>

#include "screens/channels/ListRowViews.h"
#include "screens/common/AppPalette.h"

namespace wandora {

WDRChannelListCell::WDRChannelListCell() : ui::TableViewCell(ui::CellStyle::Default, kReuseIdentifier) {
  picture_ = std::make_shared<ui::ImageView>(ui::Rect(8, 8, 54, 54));
  contentView().addSubview(picture_);
  title1_ = addRowLabel(contentView(), ui::Rect(72, 8, 170, 24), ui::Font::named("Helvetica-Bold", 16));
  title2_ = addRowLabel(contentView(), ui::Rect(72, 38, 170, 20), ui::Font::named("Helvetica", 14),
                        palette::kSecondaryText);
  distance_ = addRowDistance(contentView(), ui::Rect(240, 25, 75, 20));
}

std::string WDRChannelListCell::distanceText(double metres) {
  // Zero, negative and NaN distances all fail this test and give an empty label.
  if (!(metres > 0)) return {};
  char text[64];
  // Exactly 1000 stays in metres as "1000.00m", while 1500 becomes "1.50km".
  if (metres <= 1000) {
    std::snprintf(text, sizeof text, "%.2fm", metres);
  } else {
    std::snprintf(text, sizeof text, "%.2fkm", metres / 1000.0);
  }
  return text;
}

void WDRChannelListCell::setChannel(const WDRChannel& channel) {
  const std::string name = channel.name.value_or("");
  title1_->setText(name);
  // Both lines show the channel name, and the show type decides which of them is visible.
  title2_->setText(name);
  distance_->setText(distanceText(channel.distance));
  showChannelIcon(picture_, channel);
}

void WDRChannelListCell::setShowType(int typeId) {
  title1_->setHidden(typeId == 4);
  picture_->setHidden(typeId == 4);
  title2_->setHidden(typeId == 3);
}

void WDRChannelListCell::prepareForReuse() {
  ui::TableViewCell::prepareForReuse();
  // The picture is not reset here; `setChannel` replaces it on the next use.
  title1_->setText("");
  title2_->setText("");
  distance_->setText("");
}

}  // namespace wandora
