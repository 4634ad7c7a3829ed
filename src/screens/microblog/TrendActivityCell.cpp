#include "screens/microblog/TrendActivityCell.h"

#include "core/WDRImageCache.h"
#include "core/WDRSysConfig.h"
#include "screens/common/ImageBinding.h"

namespace wandora {

TrendActivityCell::TrendActivityCell() : ui::TableViewCell(ui::CellStyle::Default, kReuseIdentifier) {
  setBackgroundColor(ui::rgb(255, 255, 255, 0.8));
  picture_ = std::make_shared<ui::ImageView>(ui::Rect(6, 5, 64, 50));
  picture_->setContentMode(ui::ContentMode::AspectFill);
  picture_->setClipsToBounds(true);
  contentView().addSubview(picture_);
  name_ = std::make_shared<ui::Label>(ui::Rect(80, 8, 220, 20));
  name_->setFont(ui::Font::boldSystem(15));
  name_->setBackgroundColor(ui::kClear);
  contentView().addSubview(name_);
  prize_ = std::make_shared<ui::Label>(ui::Rect(80, 32, 220, 18));
  prize_->setFont(ui::Font::system(13));
  prize_->setTextColor(ui::rgb(204, 102, 0));
  prize_->setBackgroundColor(ui::kClear);
  contentView().addSubview(prize_);
}

void TrendActivityCell::setActivity(const WDRActivity& activity) {
  name_->setText("活动：" + activity.name.value_or(""));
  prize_->setText("奖品:" + activity.prizeName.value_or(""));
  const auto placeholder = ui::Image::named(WDRImageCache::kNoneImage);
  if (!activity.imgPath || activity.imgPath->empty()) {
    picture_->setImageURL("");
    picture_->setImage(placeholder);
  } else {
    setImageWithURL(picture_, WDRSysConfig::getWebAPI().value_or("") + *activity.imgPath, placeholder);
  }
}

}  // namespace wandora
