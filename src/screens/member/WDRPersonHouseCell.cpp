/*
 * Builds a fixed-layout table cell for one channel. Its upper card holds a picture and the title,
 * intro, city and distance labels; the lower band has three equal buttons split by thin
 * separators. showChannel fills the labels and loads the picture from the configured image base
 * joined with the channel's icon path. It then hides band buttons and the distance by whether the
 * channel has commentary audio and coordinates. distanceTexts turns metres into a number text and
 * a unit text, and the buttons forward taps to the callbacks the owning screen sets.
 */
#include "screens/member/WDRPersonHouseCell.h"

#include <cmath>
#include <cstdio>

#include "core/WDRSysConfig.h"
#include "screens/common/AppPalette.h"
#include "screens/common/ImageBinding.h"
#include "server/WDRHouseContentService.h"

namespace wandora {
namespace {

// The upper and lower backgrounds stack to 83 + 21 = 104 points.
const ui::Rect kUp(2, 0, 300, 83);
const ui::Rect kDown(2, 83, 300, 21);
const ui::Rect kPicture(10, 8, 66, 66);
const ui::Rect kTitle(84, 6, 160, 20);
const ui::Rect kIntro(84, 26, 210, 32);
const ui::Rect kCity(84, 60, 160, 16);
// The distance number is right-aligned so it ends where the unit begins: number from 244 to 286,
// unit from 286 to 302.
const ui::Rect kDistance(244, 6, 42, 20);
const ui::Rect kUnit(286, 6, 16, 20);
// The lower band of the card: three buttons a third of it wide, with a thin
// separator between neighbours.
const ui::Rect kBand(2, 83, 300, 21);
// Three buttons of 100 fill the band's 300 width.
constexpr double kBandButtonWidth = 100;

std::shared_ptr<ui::Button> bandButton(const char* title, const char* picture, double x) {
  // x is relative to the band, not to the cell.
  auto button = std::make_shared<ui::Button>(ui::Rect(x, 0, kBandButtonWidth, kBand.height()));
  button->setImage(ui::Image::named(picture));
  button->setTitle(title);
  button->setTitleFont(ui::Font::system(12));
  button->setTitleColor(palette::kSecondaryText);
  return button;
}

std::shared_ptr<ui::View> separator(double x) {
  // The separator is inset 4 points at top and bottom, so 21 - 8 = 13 points tall.
  auto line = std::make_shared<ui::View>(ui::Rect(x, 4, 1, kBand.height() - 8));
  line->setBackgroundColor(palette::kHint);
  return line;
}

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
  buildBand();
}

void WDRPersonHouseCell::buildBand() {
  band_ = std::make_shared<ui::View>(kBand);
  play_ = bandButton("播放", "bof.png", 0);
  // An unset callback makes the tap do nothing.
  play_->addTarget(ui::ControlEvent::TouchUpInside, [this](ui::Control&) {
    if (onPlay) onPlay();
  });
  map_ = bandButton("地图", "toMap1.png", kBandButtonWidth);
  map_->addTarget(ui::ControlEvent::TouchUpInside, [this](ui::Control&) {
    if (onMap) onMap();
  });
  // The favourite button starts with the unselected image, and showFavourite swaps it.
  favourite_ = bandButton("收藏", WDRHouseContentService::kButtonImage, 2 * kBandButtonWidth);
  favourite_->addTarget(ui::ControlEvent::TouchUpInside, [this](ui::Control&) {
    if (onFavourite) onFavourite();
  });
  // The separators sit at x 100 and 200, on the borders between the buttons.
  playSeparator_ = separator(kBandButtonWidth);
  mapSeparator_ = separator(2 * kBandButtonWidth);
  for (auto view : {std::static_pointer_cast<ui::View>(play_), std::static_pointer_cast<ui::View>(map_),
                    std::static_pointer_cast<ui::View>(favourite_), playSeparator_, mapSeparator_})
    band_->addSubview(view);
  contentView().addSubview(band_);
}

void WDRPersonHouseCell::showFavourite(bool favourite) {
  favourite_->setImage(ui::Image::named(favourite ? WDRHouseContentService::kButtonSelectedImage
                                                  : WDRHouseContentService::kButtonImage));
}

std::optional<std::pair<std::string, std::string>> WDRPersonHouseCell::distanceTexts(double metres) {
  // Written as a negation so that NaN, zero and negative distances all give no texts.
  if (!(metres > 0)) return std::nullopt;
  // Anything over a million metres is shown as ">1000" with the kilometre unit.
  if (metres > 1000000) return std::make_pair(std::string(">1000"), std::string("公里"));
  char number[32];
  // Example: 2345 m gives "2.35" with the kilometre unit, and 850 m gives "850.00" with the other
  // unit. Exactly 1000 m falls through to "1000.00".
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
  // The URL is the configured base followed by the icon path. Without a base, the icon path alone
  // is used.
  if (channel.icon && !channel.icon->empty()) {
    setImageWithURL(picture_, WDRSysConfig::getWebDimg().value_or("") + *channel.icon,
                    ui::Image::named("img_none.jpg"));
  } else {
    // A reused cell drops its previous URL and shows the placeholder.
    picture_->setImageURL("", {});
    picture_->setImage(ui::Image::named("img_none.jpg"));
  }
  // Without a commentary: no play button, first separator or favourite
  // button; without a place: no map button, second separator, favourite
  // button or distance.
  const bool hasAudio = channel.audioPath && !channel.audioPath->empty();
  // Only a positive latitude and a positive longitude count as a place.
  const bool placed = channel.latitude > 0 && channel.longitude > 0;
  play_->setHidden(!hasAudio);
  playSeparator_->setHidden(!hasAudio);
  map_->setHidden(!placed);
  mapSeparator_->setHidden(!placed);
  // The favourite button needs both commentary and a place.
  favourite_->setHidden(!hasAudio || !placed);
  distance_->setHidden(!placed);
  unit_->setHidden(!placed);
  // The position is treated as unknown when absent, exactly (0, 0), or out of range. The distance
  // labels are then emptied.
  const bool unknown = !position || (position->latitude == 0 && position->longitude == 0) ||
                       std::fabs(position->longitude) > 180 || std::fabs(position->latitude) > 90;
  if (unknown) {
    distance_->setText("");
    unit_->setText("");
    return;
  }
  // getDistance runs on a copy, so the caller's channel is left as passed.
  auto copy = channel;
  // When no texts come back (distance not above 0), the labels keep whatever text they had.
  if (auto texts = distanceTexts(copy.getDistance(*position))) {
    distance_->setText(texts->first);
    unit_->setText(texts->second);
  }
}

}  // namespace wandora
