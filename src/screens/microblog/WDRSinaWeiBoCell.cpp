#include "screens/microblog/WDRSinaWeiBoCell.h"

#include "core/WDRImageCache.h"
#include "core/WDRSysConfig.h"
#include "pages/WDRFormatter.h"
#include "screens/common/ImageBinding.h"
#include "screens/microblog/MicroblogStyle.h"
#include "ui/FontMetrics.h"

namespace wandora {

namespace ms = microblog_style;

namespace {

const ui::Font kTextFont = ui::Font::system(14);
constexpr double kBubbleX = 40;
constexpr double kBubbleWidth = 260;
constexpr double kContentX = 52;
constexpr double kTextTop = 28;
constexpr double kPictureWidth = 80;
constexpr double kPictureHeight = 55;
constexpr double kSourceHeight = 16;

bool present(const std::optional<std::string>& text) {
  return text && !text->empty();
}

}  // namespace

WDRSinaWeiBoCell::WDRSinaWeiBoCell() : ui::TableViewCell(ui::CellStyle::Default, kReuseIdentifier) {
  setBackgroundColor(ui::kClear);
  contentView().setBackgroundColor(ui::kClear);
  bubble_ = std::make_shared<ui::View>(ui::Rect(kBubbleX, 2, kBubbleWidth, 40));
  auto bubble = ui::Image::named("weiboBg.png");
  bubble.leftCapWidth = 30;
  bubble.topCapHeight = 40;
  bubble_->setBackgroundImage(bubble);
  contentView().addSubview(bubble_);
  avatar_ = std::make_shared<ui::ImageView>(ui::Rect(4, 4, 32, 32));
  contentView().addSubview(avatar_);
  name_ = std::make_shared<ui::Label>(ui::Rect(kContentX, 6, 140, 18));
  name_->setFont(ui::Font::boldSystem(13));
  name_->setTextColor(ui::rgb(51, 102, 153));
  name_->setBackgroundColor(ui::kClear);
  contentView().addSubview(name_);
  date_ = std::make_shared<ui::Label>(ui::Rect(195, 6, 98, 18));
  date_->setFont(ui::Font::system(11));
  date_->setTextColor(ui::rgb(153, 153, 153));
  date_->setTextAlignment(ui::TextAlignment::Right);
  date_->setBackgroundColor(ui::kClear);
  contentView().addSubview(date_);
  text_ = std::make_shared<ui::Label>(ui::Rect(kContentX, kTextTop, kTextWidth, 20));
  text_->setFont(kTextFont);
  text_->setNumberOfLines(0);
  text_->setBackgroundColor(ui::kClear);
  contentView().addSubview(text_);
  picture_ = std::make_shared<ui::ImageView>(ui::Rect(kContentX, 0, kPictureWidth, kPictureHeight));
  picture_->setContentMode(ui::ContentMode::AspectFit);
  picture_->setTapHandler([this] {
    if (onPicture && !pictureUrl_.empty()) onPicture(pictureUrl_);
  });
  contentView().addSubview(picture_);
  source_ = std::make_shared<ui::Label>(ui::Rect(kContentX, 0, kTextWidth, kSourceHeight));
  source_->setFont(ui::Font::system(11));
  source_->setTextColor(ui::rgb(153, 153, 153));
  source_->setBackgroundColor(ui::kClear);
  contentView().addSubview(source_);
}

std::optional<std::string> WDRSinaWeiBoCell::pictureOf(const WDRTrendStatus& status) {
  if (status.isMemberStatus()) {
    if (!present(status.originalPic)) return std::nullopt;
    return WDRSysConfig::getWebAPI().value_or("") + *status.originalPic;
  }
  if (!present(status.bmiddlePic)) return std::nullopt;
  return *status.bmiddlePic;
}

std::string WDRSinaWeiBoCell::avatarOf(const WDRTrendStatus& status) {
  if (!present(status.profileImageUrl)) return {};
  if (status.isMemberStatus()) return WDRSysConfig::getWebDimg().value_or("") + *status.profileImageUrl;
  return *status.profileImageUrl;
}

double WDRSinaWeiBoCell::heightFor(const WDRTrendStatus& status) {
  double height = ms::kStatusBaseHeight;
  if (present(status.text)) {
    height += ui::FontMetrics::current().measure(*status.text, kTextFont, ms::kStatusTextWidth).height;
  }
  // Room for the picture the row shows (a member's picture too).
  if (pictureOf(status)) height += ms::kStatusPictureHeight;
  return height + ms::kStatusPadding;
}

void WDRSinaWeiBoCell::setStatus(const WDRTrendStatus& status) {
  name_->setText(status.displayName());
  date_->setText(status.displayDate());
  const std::string body = status.text.value_or("");
  text_->setText(body);
  const double textHeight =
      body.empty() ? 0 : ui::FontMetrics::current().measure(body, kTextFont, kTextWidth).height;
  text_->setFrame(ui::Rect(kContentX, kTextTop, kTextWidth, textHeight));
  double y = kTextTop + textHeight + 4;

  const auto avatar = avatarOf(status);
  if (avatar.empty()) {
    avatar_->setImageURL("");
    avatar_->setImage(
        ui::Image::named(status.isMemberStatus() ? "icon_head.png" : WDRImageCache::kNoneImage));
  } else {
    setImageWithURL(avatar_, avatar, ui::Image::named(WDRImageCache::kNoneImage));
  }

  auto picture = pictureOf(status);
  pictureUrl_ = picture.value_or("");
  picture_->setHidden(!picture);
  if (picture) {
    picture_->setFrame(ui::Rect(kContentX, y, kPictureWidth, kPictureHeight));
    setWBImageWithURL(picture_, *picture, ui::Image::named(WDRImageCache::kNoneImage));
    y += kPictureHeight + 4;
  } else {
    picture_->setImageURL("");
    picture_->setImage({});
  }

  auto source = WDRFormatter::flattenHTML(status.source).value_or("");
  source.erase(0, source.find_first_not_of(" \t\r\n"));
  source.erase(source.find_last_not_of(" \t\r\n") + 1);
  source_->setText(source.empty() ? std::string() : "来自" + source);
  source_->setFrame(ui::Rect(kContentX, y, kTextWidth, kSourceHeight));
  y += kSourceHeight;
  bubble_->setFrame(ui::Rect(kBubbleX, 2, kBubbleWidth, y));
}

}  // namespace wandora
