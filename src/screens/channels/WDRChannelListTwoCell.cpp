#include "screens/channels/WDRChannelListTwoCell.h"

#include "core/WDRSysConfig.h"
#include "screens/channels/ChannelsStyle.h"
#include "screens/channels/WDRChannelListCell.h"
#include "screens/common/AppPalette.h"
#include "screens/common/ImageBinding.h"

namespace wandora {

WDRChannelListTwoCell::WDRChannelListTwoCell() : ui::TableViewCell(ui::CellStyle::Default, kReuseIdentifier) {
  picture_ = std::make_shared<ui::ImageView>(ui::Rect(8, 8, 64, 64));
  contentView().addSubview(picture_);
  title1_ = std::make_shared<ui::Label>(ui::Rect(80, 6, 160, 22));
  title1_->setFont(ui::Font::named("Helvetica-Bold", 16));
  contentView().addSubview(title1_);
  title2_ = std::make_shared<ui::Label>(ui::Rect(80, 30, 160, 20));
  title2_->setFont(ui::Font::named("Helvetica", 14));
  contentView().addSubview(title2_);
  intro_ = std::make_shared<ui::Label>(ui::Rect(80, 52, 230, 22));
  intro_->setFont(ui::Font::named("Helvetica", 12));
  intro_->setTextColor(palette::kSecondaryText);
  contentView().addSubview(intro_);
  distance_ = std::make_shared<ui::Label>(ui::Rect(240, 8, 75, 20));
  distance_->setFont(ui::Font::named("Helvetica", 12));
  distance_->setTextAlignment(ui::TextAlignment::Right);
  contentView().addSubview(distance_);
}

void WDRChannelListTwoCell::setChannel(const WDRChannel& channel) {
  const std::string name = channel.name.value_or("");
  title1_->setText(name);
  title2_->setText(name);
  intro_->setText(channel.intro.value_or(""));
  distance_->setText(WDRChannelListCell::distanceText(channel.distance));
  const ui::Image placeholder = ui::Image::named(channels::kNoPicture);
  if (channel.icon && !channel.icon->empty()) {
    setImageWithURL(picture_, WDRSysConfig::getWebDimg().value_or("") + *channel.icon, placeholder);
  } else {
    picture_->setImageURL("");
    picture_->setImage(placeholder);
  }
}

void WDRChannelListTwoCell::setShowType(int typeId) {
  title2_->setHidden(typeId == 2);
  intro_->setHidden(typeId == 2 || typeId == 5);
  title1_->setHidden(typeId == 5);
  picture_->setHidden(typeId == 5);
}

void WDRChannelListTwoCell::prepareForReuse() {
  ui::TableViewCell::prepareForReuse();
  title1_->setText("");
  title2_->setText("");
  intro_->setText("");
  distance_->setText("");
}

}  // namespace wandora
