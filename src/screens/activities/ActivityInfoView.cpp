/*
 * Builds the head of an activity's screens: the prize picture at a fixed frame and text lines
 * stacked to its right. The constructor loads the picture and sets nextTop_ to the picture's top.
 * It then adds the four standard lines through addLine. Each line moves nextTop_ down by one line
 * height, so callers can append more lines or place controls at nextLineTop().
 */
#include "screens/activities/ActivityInfoView.h"

#include "screens/activities/ActivitiesStyle.h"
#include "screens/common/ImageBinding.h"
#include "ui/Label.h"

namespace wandora {
namespace {

namespace style = activities_style;

// The first `count` characters of a UTF-8 text (the whole text when shorter).
std::string leading(const std::string& text, std::size_t count) {
  std::size_t chars = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Bytes of the form 10xxxxxx are UTF-8 continuation bytes. Skipping them means only lead bytes
    // are counted, so `chars` counts characters, not bytes.
    if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
    // This cuts just before the lead byte of character count + 1. For example, "abcdefghijkl" with
    // count 10 reaches i = 10 with chars at 10 and returns "abcdefghij".
    if (chars++ == count) return text.substr(0, i);
  }
  // A text of `count` characters or fewer never reaches the cut and is returned whole.
  return text;
}

}  // namespace

ActivityInfoView::ActivityInfoView(ui::Rect frame, const WDRActivity& activity,
                                   const std::string& pictureBase)
    : ui::View(frame) {
  setBackgroundColor(ui::kClear);
  prizeImage_ = std::make_shared<ui::ImageView>(style::kPrizeImage);
  const ui::Image placeholder = ui::Image::named(style::kNoPicture);
  // The picture is loaded from pictureBase + path only for a non-empty path. Otherwise the
  // placeholder stays.
  if (activity.prizeImgPath && !activity.prizeImgPath->empty()) {
    setImageWithURL(prizeImage_, pictureBase + *activity.prizeImgPath, placeholder);
  } else {
    prizeImage_->setImage(placeholder);
  }
  addSubview(prizeImage_);
  nextTop_ = style::kPrizeImage.y();
  addLine("活动奖品:" + activity.prizeName.value_or(""));
  addLine(dateLine(activity));
  addLine("活动赞助:" + activity.sponsor.value_or(""));
  addLine("已有" + std::to_string(activity.count) + "人领取");
}

void ActivityInfoView::addLine(const std::string& text) {
  auto label = std::make_shared<ui::Label>(
      ui::Rect(style::kInfoLeft, nextTop_, bounds().width() - style::kInfoLeft - 10, style::kInfoLineHeight));
  label->setFont(ui::Font::system(style::kInfoFontSize));
  label->setBackgroundColor(ui::kClear);
  label->setText(text);
  addSubview(label);
  nextTop_ += style::kInfoLineHeight;
}

std::string ActivityInfoView::dateLine(const WDRActivity& activity) {
  // A missing date becomes an empty part, so an activity without dates shows "活动时间:--".
  return "活动时间:" + leading(activity.startDate.value_or(""), 10) + "--" +
         leading(activity.endDate.value_or(""), 10);
}

}  // namespace wandora
