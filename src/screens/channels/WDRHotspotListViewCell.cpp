/*
 * Lays out and fills a hotspot row. Fixed frames hold a picture, a bold name, a two-line grey
 * introduction and a distance. Two static helpers shorten the introduction and format the
 * distance.
 */
#include "screens/channels/WDRHotspotListViewCell.h"

#include <cstdio>

#include "screens/channels/ListRowViews.h"
#include "screens/common/AppPalette.h"
#include "ui/FontMetrics.h"

namespace wandora {

WDRHotspotListViewCell::WDRHotspotListViewCell()
    : ui::TableViewCell(ui::CellStyle::Default, kReuseIdentifier) {
  picture_ = addHotspotRowPicture(contentView());
  name_ = addRowLabel(contentView(), ui::Rect(80, 6, 160, 22), ui::Font::named("Helvetica-Bold", 16));
  intro_ = std::make_shared<ui::Label>(ui::Rect(80, 30, 232, 44));
  intro_->setFont(ui::Font::named("Helvetica", 12));
  intro_->setNumberOfLines(2);
  intro_->setTextColor(palette::kSecondaryText);
  contentView().addSubview(intro_);
  distance_ = addRowDistance(contentView(), ui::Rect(240, 6, 75, 20));
}

std::string WDRHotspotListViewCell::introText(const std::optional<std::string>& intro) {
  if (!intro) return {};
  const auto chars = ui::decodeUtf8(*intro);
  // Length is counted in decoded characters, not bytes. A text of 38 characters comes back whole,
  // while one of 50 comes back as its first 37 plus "...", cut at the position decodeUtf8 gives
  // for character 37.
  if (chars.size() < 39) return *intro;
  return intro->substr(0, chars[37].second) + "...";
}

std::string WDRHotspotListViewCell::distanceText(double metres) {
  char text[64];
  if (metres <= 1000) {
    // Zero, negative and NaN distances all fall here and show nothing. 850 gives "850.00m",
    // exactly 1000 still gives "1000.00m", and 1500 gives "1.50km".
    if (!(metres > 0)) return {};
    std::snprintf(text, sizeof text, "%.2fm", metres);
  } else {
    std::snprintf(text, sizeof text, "%.2fkm", metres / 1000.0);
  }
  return text;
}

void WDRHotspotListViewCell::setHotspot(const WDRHotspot& hotspot) {
  name_->setText(hotspot.hotspotName.value_or(""));
  intro_->setText(introText(hotspot.intro));
  distance_->setText(distanceText(hotspot.distance));
  showHotspotPicture(picture_, hotspot);
}

}  // namespace wandora
