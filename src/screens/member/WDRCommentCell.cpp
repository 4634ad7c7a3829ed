/*
 * Lays out one comment row. The labels are made once. show fills them and sizes the text label to
 * its wrapped height, and rowHeight reads the height back from the time label's frame, so it is
 * right only after show.
 */
#include "screens/member/WDRCommentCell.h"

#include <algorithm>

#include "ui/FontMetrics.h"

namespace wandora {
namespace {

constexpr double kTextLeft = 65;
constexpr double kTextTop = 25;
constexpr double kTimeGap = 10;
const ui::Rect kTime(210, 0, 100, 10);

}  // namespace

WDRCommentCell::WDRCommentCell() : ui::TableViewCell(ui::CellStyle::Default, kReuseIdentifier) {
  memberImg_ = std::make_shared<ui::ImageView>(ui::Rect(10, 8, 45, 45));
  memberImg_->setImage(ui::Image::named("img_none.jpg"));
  contentView().addSubview(memberImg_);
  titleLabel_ = std::make_shared<ui::Label>(ui::Rect(kTextLeft, 5, kTextWidth, 18));
  titleLabel_->setFont(ui::Font::named("Helvetica-Bold", 13));
  contentView().addSubview(titleLabel_);
  contentLabel_ = std::make_shared<ui::Label>(ui::Rect(kTextLeft, kTextTop, kTextWidth, 15));
  contentLabel_->setFont(ui::Font::named("Helvetica", 12));
  contentLabel_->setNumberOfLines(0);
  contentView().addSubview(contentLabel_);
  timeLabel_ = std::make_shared<ui::Label>(kTime);
  timeLabel_->setFont(ui::Font::named("Helvetica", 9));
  timeLabel_->setTextColor(ui::rgb(153, 153, 153));
  contentView().addSubview(timeLabel_);
}

void WDRCommentCell::show(const std::string& title, const std::string& text, const std::string& time) {
  titleLabel_->setText(title);
  contentLabel_->setText(text);
  timeLabel_->setText(time);
  // The text is as tall as its wrapped lines; the time sits below it.
  const ui::Size size = ui::FontMetrics::current().measure(text, contentLabel_->font(), kTextWidth);
  // A taller text is cut to kTextMaxHeight; the width always stays kTextWidth.
  const double height = std::min(size.height, kTextMaxHeight);
  contentLabel_->setFrame(ui::Rect(kTextLeft, kTextTop, kTextWidth, height));
  // For example, a text measured 30 high puts the time at 25 + 30 + 10 = 65, and rowHeight gives
  // 65 + 10 + 5 = 80.
  timeLabel_->setFrame(ui::Rect(kTime.x(), kTextTop + height + kTimeGap, kTime.width(), kTime.height()));
}

double WDRCommentCell::rowHeight() const {
  // Leaves 5 points of space under the time.
  return timeLabel_->frame().maxY() + 5;
}

}  // namespace wandora
