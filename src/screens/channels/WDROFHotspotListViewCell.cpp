/*
 * Builds the offline hotspot row once in the constructor, and setHotspot refreshes its name,
 * colour, play button and picture each time a row is reused; a touch on the play button is passed
 * to onPlay.
 */
#include "screens/channels/WDROFHotspotListViewCell.h"

#include "screens/channels/ListRowViews.h"

namespace wandora {

WDROFHotspotListViewCell::WDROFHotspotListViewCell()
    : ui::TableViewCell(ui::CellStyle::Default, kReuseIdentifier) {
  selectionStyle = ui::SelectionStyle::Gray;
  picture_ = addHotspotRowPicture(contentView());
  name_ = addRowLabel(contentView(), ui::Rect(80, 28, 180, 22), ui::Font::named("Helvetica-Bold", 16));
  play_ = std::make_shared<ui::Button>(ui::Rect(270, 25, 30, 30));
  play_->setImage(ui::Image::named("bof.png"));
  play_->setAccessibilityLabel("播放");  // a picture only: named for tours and screen readers
  // onPlay is read when the touch happens, so it can be set or replaced after construction; while
  // it is empty the touch does nothing.
  play_->addTarget(ui::ControlEvent::TouchUpInside, [this](ui::Control&) {
    if (onPlay) onPlay();
  });
  contentView().addSubview(play_);
}

void WDROFHotspotListViewCell::setHotspot(const WDRHotspot& hotspot) {
  name_->setText(hotspot.hotspotName.value_or(""));
  name_->setTextColor(hotspot.isDownload == 1 ? ui::kBlack : ui::rgb(170, 170, 170));
  play_->setHidden(!hotspot.audioPath);
  showHotspotPicture(picture_, hotspot);
}

}  // namespace wandora
