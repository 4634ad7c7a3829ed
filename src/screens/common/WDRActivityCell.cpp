#include "screens/common/WDRActivityCell.h"

#include "core/WDRSysConfig.h"
#include "screens/common/AppPalette.h"
#include "screens/common/ImageBinding.h"

namespace wandora {

WDRActivityCell::WDRActivityCell() : ui::TableViewCell(ui::CellStyle::Default, kReuseIdentifier) {
  activityImg_ = std::make_shared<ui::ImageView>(ui::Rect(6, 6, 48, 48));
  contentView().addSubview(activityImg_);
  activityName_ = std::make_shared<ui::Label>(ui::Rect(62, 8, 250, 20));
  activityName_->setFont(ui::Font::boldSystem(15));
  contentView().addSubview(activityName_);
  prize_ = std::make_shared<ui::Label>(ui::Rect(62, 32, 250, 18));
  prize_->setFont(ui::Font::system(13));
  prize_->setTextColor(palette::kSecondaryText);
  contentView().addSubview(prize_);
}

void WDRActivityCell::show(const WDRActivity& activity) {
  activityName_->setText("活动：" + activity.name.value_or(""));
  prize_->setText("奖品:" + activity.prizeName.value_or(""));
  // The list picture lives under the application-call base.
  const ui::Image placeholder = ui::Image::named("img_none.jpg");
  if (activity.imgPath && !activity.imgPath->empty()) {
    setImageWithURL(activityImg_, WDRSysConfig::getWebAPI().value_or("") + *activity.imgPath, placeholder);
  } else {
    activityImg_->setImageURL("");
    activityImg_->setImage(placeholder);
  }
}

}  // namespace wandora
