#include "screens/activities/WDRSignInCell.h"

#include "screens/activities/ActivitiesStyle.h"
#include "screens/common/AppPalette.h"

namespace wandora {

WDRSignInCell::WDRSignInCell() : ui::TableViewCell(ui::CellStyle::Default, kReuseIdentifier) {
  img_ = std::make_shared<ui::ImageView>(ui::Rect(10, 7, 36, 36));
  contentView().addSubview(img_);
  title_ = std::make_shared<ui::Label>(ui::Rect(56, 6, 200, 20));
  title_->setFont(ui::Font::boldSystem(15));
  contentView().addSubview(title_);
  detail_ = std::make_shared<ui::Label>(ui::Rect(56, 27, 230, 16));
  detail_->setFont(ui::Font::system(12));
  detail_->setTextColor(palette::kSecondaryText);
  contentView().addSubview(detail_);
  setAccessoryType(ui::Accessory::DisclosureIndicator);
}

void WDRSignInCell::show(const std::string& image, const std::string& title, const std::string& detail) {
  img_->setImage(ui::Image::named(image));
  title_->setText(title);
  detail_->setText(detail);
  setAccessibilityLabel(title);
}

void WDRSignInCell::setChosen(bool chosen) {
  title_->setTextColor(chosen ? activities_style::kSelectedTitle : ui::kBlack);
}

}  // namespace wandora
