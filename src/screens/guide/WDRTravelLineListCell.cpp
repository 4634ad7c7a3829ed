/*
 * Builds a table row with a 64-point picture on the left and, beside it, a bold one-line name
 * above a grey two-line introduction. setLine fills these from a travel line, and prepareForReuse
 * clears the texts before the row is shown again.
 */
#include "screens/guide/WDRTravelLineListCell.h"

#include "core/WDRSysConfig.h"
#include "screens/common/AppPalette.h"
#include "screens/common/ImageBinding.h"
#include "screens/guide/GuideStyle.h"

namespace wandora {

namespace gs = guide_style;

WDRTravelLineListCell::WDRTravelLineListCell() : ui::TableViewCell(ui::CellStyle::Default, kReuseIdentifier) {
  picture_ = std::make_shared<ui::ImageView>(ui::Rect(8, 8, 64, 64));
  contentView().addSubview(picture_);
  name_ = std::make_shared<ui::Label>(ui::Rect(80, 6, 230, 22));
  name_->setFont(ui::Font::named("Helvetica-Bold", 16));
  contentView().addSubview(name_);
  intro_ = std::make_shared<ui::Label>(ui::Rect(80, 32, 230, 40));
  intro_->setFont(ui::Font::named("Helvetica", 12));
  intro_->setTextColor(palette::kSecondaryText);
  intro_->setNumberOfLines(2);
  contentView().addSubview(intro_);
}

void WDRTravelLineListCell::setLine(const WDRTravelLine& line) {
  name_->setText(line.lineName.value_or(""));
  intro_->setText(line.lineIntro.value_or(""));
  const auto placeholder = ui::Image::named(gs::kPicturePlaceholder);
  // Only a present, non-empty small-image path is loaded, from the web image prefix joined to that
  // path; any other line shows the placeholder.
  if (line.smaImg && !line.smaImg->empty()) {
    setImageWithURL(picture_, WDRSysConfig::getWebDimg().value_or("") + *line.smaImg, placeholder);
  } else {
    // Clears any address an earlier line set on this reused cell before the placeholder is shown.
    picture_->setImageURL("");
    picture_->setImage(placeholder);
  }
}

void WDRTravelLineListCell::prepareForReuse() {
  ui::TableViewCell::prepareForReuse();
  name_->setText("");
  intro_->setText("");
}

}  // namespace wandora
