/*
 * A table cell for a sign-in point, sized to the 60-point point rows: a 48-point thumbnail with a
 * 6-point margin and a white border, the bold name and the distance on the top line, and a
 * two-line intro below. The constructor builds the subviews once. show refills them every time the
 * table hands the cell out again.
 */
#include "screens/activities/WDRActivityHotspotCell.h"

#include "core/WDRSysConfig.h"
#include "screens/activities/ActivitiesStyle.h"
#include "screens/common/AppPalette.h"
#include "screens/common/ImageBinding.h"

namespace wandora {

WDRActivityHotspotCell::WDRActivityHotspotCell()
    : ui::TableViewCell(ui::CellStyle::Default, kReuseIdentifier) {
  image_ = std::make_shared<ui::ImageView>(ui::Rect(6, 6, 48, 48));
  image_->setBorder(1, ui::kWhite);
  contentView().addSubview(image_);
  hotspotName_ = std::make_shared<ui::Label>(ui::Rect(62, 6, 170, 20));
  hotspotName_->setFont(ui::Font::named("Helvetica-Bold", 15));
  contentView().addSubview(hotspotName_);
  hotspotIntro_ = std::make_shared<ui::Label>(ui::Rect(62, 27, 250, 30));
  hotspotIntro_->setFont(ui::Font::named("Helvetica", 12));
  hotspotIntro_->setNumberOfLines(2);
  hotspotIntro_->setTextColor(palette::kSecondaryText);
  contentView().addSubview(hotspotIntro_);
  // The distance label starts at x 232, where the 170-wide name label ends (62 + 170), and aligns
  // its text to the right edge.
  distance_ = std::make_shared<ui::Label>(ui::Rect(232, 6, 80, 20));
  distance_->setFont(ui::Font::named("Helvetica", 12));
  distance_->setTextAlignment(ui::TextAlignment::Right);
  contentView().addSubview(distance_);
}

void WDRActivityHotspotCell::show(const WDRHotspot& hotspot, const std::string& distance) {
  hotspotName_->setText(hotspot.hotspotName.value_or(""));
  hotspotIntro_->setText(hotspot.intro.value_or(""));
  distance_->setText(distance);
  const ui::Image placeholder = ui::Image::named(activities_style::kNoPicture);
  if (hotspot.smaImg && !hotspot.smaImg->empty()) {
    // The thumbnail address is the web image base plus smaImg. Without a configured base the bare
    // path is used.
    setImageWithURL(image_, WDRSysConfig::getWebDimg().value_or("") + *hotspot.smaImg, placeholder);
  } else {
    // This clears any address a reused cell still holds from an earlier point before the
    // placeholder is set.
    image_->setImageURL("");
    image_->setImage(placeholder);
  }
}

}  // namespace wandora
