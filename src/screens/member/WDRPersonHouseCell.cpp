#include "screens/member/WDRPersonHouseCell.h"

#include <cmath>
#include <cstdio>

#include "core/WDRSysConfig.h"
#include "screens/common/ImageBinding.h"

namespace wandora {
namespace {

const ui::Rect kUp(2, 0, 300, 83);
const ui::Rect kDown(2, 83, 300, 21);
const ui::Rect kPicture(10, 8, 66, 66);
const ui::Rect kTitle(84, 6, 160, 20);
const ui::Rect kIntro(84, 26, 210, 32);
const ui::Rect kCity(84, 60, 160, 16);
const ui::Rect kDistance(244, 6, 42, 20);
const ui::Rect kUnit(286, 6, 16, 20);

std::shared_ptr<ui::Label> label(const ui::Rect& frame, const ui::Font& font) {
  auto l = std::make_shared<ui::Label>(frame);
  l->setFont(font);
  return l;
}

}  // namespace

WDRPersonHouseCell::WDRPersonHouseCell() : ui::TableViewCell(ui::CellStyle::Default, kReuseIdentifier) {
  setBackgroundColor(ui::kClear);
  auto& content = contentView();
  upBackground_ = std::make_shared<ui::ImageView>(ui::Image::named("collectionUp.png"));
  upBackground_->setFrame(kUp);
  content.addSubview(upBackground_);
  downBackground_ = std::make_shared<ui::ImageView>(ui::Image::named("collectionDown.png"));
  downBackground_->setFrame(kDown);
  content.addSubview(downBackground_);
  picture_ = std::make_shared<ui::ImageView>(kPicture);
  content.addSubview(picture_);
  title_ = label(kTitle, ui::Font::boldSystem(15));
  content.addSubview(title_);
  intro_ = label(kIntro, ui::Font::system(12));
  intro_->setNumberOfLines(2);
  content.addSubview(intro_);
  city_ = label(kCity, ui::Font::system(12));
  content.addSubview(city_);
  distance_ = label(kDistance, ui::Font::system(12));
  distance_->setTextAlignment(ui::TextAlignment::Right);
  content.addSubview(distance_);
  unit_ = label(kUnit, ui::Font::system(12));
  content.addSubview(unit_);
}

std::optional<std::pair<std::string, std::string>> WDRPersonHouseCell::distanceTexts(double metres) {
  if (!(metres > 0)) return std::nullopt;
  if (metres > 1000000) return std::make_pair(std::string(">1000"), std::string("公里"));
  char number[32];
  if (metres > 1000) {
    std::snprintf(number, sizeof number, "%.2f", metres / 1000);
    return std::make_pair(std::string(number), std::string("公里"));
  }
  std::snprintf(number, sizeof number, "%.2f", metres);
  return std::make_pair(std::string(number), std::string("里"));
}

void WDRPersonHouseCell::showChannel(const WDRChannel& channel,
                                     const std::optional<platform::Location>& position) {
  title_->setText(channel.name.value_or(""));
  intro_->setText(channel.intro.value_or(""));
  city_->setText("所属城市：" + channel.cityName.value_or(""));
  if (channel.icon && !channel.icon->empty()) {
    setImageWithURL(picture_, WDRSysConfig::getWebDimg().value_or("") + *channel.icon,
                    ui::Image::named("img_none.jpg"));
  } else {
    picture_->setImageURL("", {});
    picture_->setImage(ui::Image::named("img_none.jpg"));
  }
  const bool placed = channel.latitude > 0 && channel.longitude > 0;
  distance_->setHidden(!placed);
  unit_->setHidden(!placed);
  const bool unknown = !position || (position->latitude == 0 && position->longitude == 0) ||
                       std::fabs(position->longitude) > 180 || std::fabs(position->latitude) > 90;
  if (unknown) {
    distance_->setText("");
    unit_->setText("");
    return;
  }
  auto copy = channel;
  if (auto texts = distanceTexts(copy.getDistance(*position))) {
    distance_->setText(texts->first);
    unit_->setText(texts->second);
  }
}

}  // namespace wandora
