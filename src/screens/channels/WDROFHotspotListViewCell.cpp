#include "screens/channels/WDROFHotspotListViewCell.h"

#include "core/WDRSysConfig.h"
#include "screens/channels/ChannelsStyle.h"
#include "screens/common/ImageBinding.h"

namespace wandora {

WDROFHotspotListViewCell::WDROFHotspotListViewCell()
    : ui::TableViewCell(ui::CellStyle::Default, kReuseIdentifier) {
  selectionStyle = ui::SelectionStyle::Gray;
  picture_ = std::make_shared<ui::ImageView>(ui::Rect(8, 8, 64, 64));
  picture_->setBorder(1, ui::kWhite);
  contentView().addSubview(picture_);
  name_ = std::make_shared<ui::Label>(ui::Rect(80, 28, 180, 22));
  name_->setFont(ui::Font::named("Helvetica-Bold", 16));
  contentView().addSubview(name_);
  play_ = std::make_shared<ui::Button>(ui::Rect(270, 25, 30, 30));
  play_->setImage(ui::Image::named("bof.png"));
  play_->setAccessibilityLabel("播放");  // a picture only: named for tours and screen readers
  play_->addTarget(ui::ControlEvent::TouchUpInside, [this](ui::Control&) {
    if (onPlay) onPlay();
  });
  contentView().addSubview(play_);
}

void WDROFHotspotListViewCell::setHotspot(const WDRHotspot& hotspot) {
  name_->setText(hotspot.hotspotName.value_or(""));
  name_->setTextColor(hotspot.isDownload == 1 ? ui::kBlack : ui::rgb(170, 170, 170));
  play_->setHidden(!hotspot.audioPath);
  const ui::Image placeholder = ui::Image::named(channels::kNoPicture);
  if (hotspot.smaImg) {
    setImageWithURL(picture_, WDRSysConfig::getWebSite().value_or("") + *hotspot.smaImg, placeholder);
  } else {
    picture_->setImageURL("");
    picture_->setImage(placeholder);
  }
}

}  // namespace wandora
