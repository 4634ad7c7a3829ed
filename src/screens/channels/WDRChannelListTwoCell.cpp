/*
 * Builds and fills a channel row of the second layout. The constructor places a picture, two title
 * labels, an introduction and a distance label at fixed frames. setChannel writes one channel into
 * them, and setShowType then hides parts of the row by the list's type id.
 */
#include "screens/channels/WDRChannelListTwoCell.h"

#include "screens/channels/ListRowViews.h"
#include "screens/channels/WDRChannelListCell.h"
#include "screens/common/AppPalette.h"

namespace wandora {

WDRChannelListTwoCell::WDRChannelListTwoCell() : ui::TableViewCell(ui::CellStyle::Default, kReuseIdentifier) {
  picture_ = std::make_shared<ui::ImageView>(ui::Rect(8, 8, 64, 64));
  contentView().addSubview(picture_);
  title1_ = addRowLabel(contentView(), ui::Rect(80, 6, 160, 22), ui::Font::named("Helvetica-Bold", 16));
  title2_ = addRowLabel(contentView(), ui::Rect(80, 30, 160, 20), ui::Font::named("Helvetica", 14));
  intro_ = addRowLabel(contentView(), ui::Rect(80, 52, 230, 22), ui::Font::named("Helvetica", 12),
                       palette::kSecondaryText);
  distance_ = addRowDistance(contentView(), ui::Rect(240, 8, 75, 20));
}

void WDRChannelListTwoCell::setChannel(const WDRChannel& channel) {
  const std::string name = channel.name.value_or("");
  title1_->setText(name);
  // Both title lines take the channel name; setShowType decides which of them stays visible.
  title2_->setText(name);
  intro_->setText(channel.intro.value_or(""));
  distance_->setText(WDRChannelListCell::distanceText(channel.distance));
  showChannelIcon(picture_, channel);
}

void WDRChannelListTwoCell::setShowType(int typeId) {
  title2_->setHidden(typeId == 2);
  intro_->setHidden(typeId == 2 || typeId == 5);
  title1_->setHidden(typeId == 5);
  picture_->setHidden(typeId == 5);
}

// Only the texts are cleared. The hidden flags stay as the last setShowType left them, so a reused
// row needs setShowType called again, as makeRow does.
void WDRChannelListTwoCell::prepareForReuse() {
  ui::TableViewCell::prepareForReuse();
  title1_->setText("");
  title2_->setText("");
  intro_->setText("");
  distance_->setText("");
}

}  // namespace wandora
