#include "screens/guide/WDRNoteListViewCell.h"

#include "core/WDRSysConfig.h"
#include "screens/common/AppPalette.h"
#include "screens/common/ImageBinding.h"
#include "screens/guide/GuideStyle.h"

namespace wandora {

namespace gs = guide_style;

WDRNoteListViewCell::WDRNoteListViewCell() : ui::TableViewCell(ui::CellStyle::Default, kReuseIdentifier) {
  picture_ = std::make_shared<ui::ImageView>(ui::Rect(8, 8, 64, 64));
  contentView().addSubview(picture_);
  name_ = std::make_shared<ui::Label>(ui::Rect(80, 8, 230, 22));
  name_->setFont(ui::Font::named("Helvetica-Bold", 16));
  contentView().addSubview(name_);
  intro_ = std::make_shared<ui::Label>(ui::Rect(80, 32, 230, 42));
  intro_->setFont(ui::Font::named("Helvetica", 13));
  intro_->setTextColor(palette::kSecondaryText);
  intro_->setNumberOfLines(2);
  contentView().addSubview(intro_);
}

void WDRNoteListViewCell::setHotspot(const WDRHotspot& hotspot) {
  name_->setText(hotspot.hotspotName.value_or(""));
  intro_->setText(hotspot.intro && !hotspot.intro->empty() ? *hotspot.intro : gs::kNoIntro);
  const auto placeholder = ui::Image::named(gs::kPicturePlaceholder);
  if (hotspot.smaImg && !hotspot.smaImg->empty()) {
    setImageWithURL(picture_, WDRSysConfig::getWebSite().value_or("") + *hotspot.smaImg, placeholder);
  } else {
    picture_->setImageURL("");
    picture_->setImage(placeholder);
  }
}

void WDRNoteListViewCell::prepareForReuse() {
  ui::TableViewCell::prepareForReuse();
  name_->setText("");
  intro_->setText("");
}

}  // namespace wandora
