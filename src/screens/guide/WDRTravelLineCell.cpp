/*
 * A fixed-position travel-line row is filled from one hotspot. It shows the name, the play time
 * with "min" added, the tip, and the small picture from the configured picture address followed by
 * the hotspot's small-image path. It also shows the distance from an optional user position, split
 * into number and unit.
 */
#include "screens/guide/WDRTravelLineCell.h"

#include "core/WDRSysConfig.h"
#include "geo/Distance.h"
#include "screens/common/AppPalette.h"
#include "screens/common/ImageBinding.h"
#include "screens/guide/GuideStyle.h"
#include "screens/guide/TravelDistance.h"

namespace wandora {

namespace gs = guide_style;

WDRTravelLineCell::WDRTravelLineCell() : ui::TableViewCell(ui::CellStyle::Default, kReuseIdentifier) {
  picture_ = std::make_shared<ui::ImageView>(ui::Rect(8, 8, 64, 64));
  contentView().addSubview(picture_);
  name_ = std::make_shared<ui::Label>(ui::Rect(80, 6, 150, 22));
  name_->setFont(ui::Font::named("Helvetica-Bold", 16));
  name_->setTextColor(gs::kLineNameColor);
  contentView().addSubview(name_);
  time_ = std::make_shared<ui::Label>(ui::Rect(232, 6, 80, 22));
  time_->setFont(ui::Font::named("Helvetica", 12));
  time_->setTextAlignment(ui::TextAlignment::Right);
  contentView().addSubview(time_);
  tip_ = std::make_shared<ui::TextView>(ui::Rect(76, 28, 170, 46));
  tip_->setEditable(false);
  tip_->setFont(ui::Font::named("Helvetica", 12));
  tip_->setTextColor(palette::kSecondaryText);
  tip_->setBackgroundColor(ui::kClear);
  contentView().addSubview(tip_);
  distance_ = std::make_shared<ui::Label>(ui::Rect(246, 50, 42, 20));
  distance_->setFont(ui::Font::named("Helvetica", 12));
  distance_->setTextAlignment(ui::TextAlignment::Right);
  contentView().addSubview(distance_);
  unit_ = std::make_shared<ui::Label>(ui::Rect(290, 50, 28, 20));
  unit_->setFont(ui::Font::named("Helvetica", 12));
  contentView().addSubview(unit_);
}

void WDRTravelLineCell::setHotspot(const WDRHotspot& hotspot, const std::optional<Coordinate>& user) {
  name_->setText(hotspot.hotspotName.value_or(""));
  // An absent or empty time shows nothing rather than a bare "min".
  time_->setText(hotspot.playTime && !hotspot.playTime->empty() ? *hotspot.playTime + "min" : "");
  tip_->setText(hotspot.playNote.value_or(""));
  // An absent or empty tip also hides the text view.
  tip_->setHidden(!hotspot.playNote || hotspot.playNote->empty());
  const auto placeholder = ui::Image::named(gs::kPicturePlaceholder);
  if (hotspot.smaImg && !hotspot.smaImg->empty()) {
    // When no picture address is configured, the bare path is used.
    setImageWithURL(picture_, WDRSysConfig::getWebDimg().value_or("") + *hotspot.smaImg, placeholder);
  } else {
    // The address is cleared as well as the image, so the reused view holds only the placeholder.
    picture_->setImageURL("");
    picture_->setImage(placeholder);
  }
  // Without a user position both distance labels are blanked.
  if (!user) {
    distance_->setText("");
    unit_->setText("");
    return;
  }
  const double metres = distanceBetween(*user, Coordinate{hotspot.latitude, hotspot.longitude});
  // When no texts come back, the labels are left as they are.
  if (auto texts = travelDistanceTexts(metres)) {
    distance_->setText(texts->number);
    unit_->setText(texts->unit);
  }
}

void WDRTravelLineCell::prepareForReuse() {
  ui::TableViewCell::prepareForReuse();
  // A reused row starts blank, so a distance of 0 never shows the previous
  // row's figure.
  name_->setText("");
  time_->setText("");
  tip_->setText("");
  distance_->setText("");
  unit_->setText("");
}

}  // namespace wandora
