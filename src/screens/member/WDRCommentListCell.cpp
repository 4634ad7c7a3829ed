/*
 * Draws one of the member's comments: a heading of city, target and date, up to two lines of text,
 * and five stars. The first evaLevel stars are orange and the rest white.
 */
#include "screens/member/WDRCommentListCell.h"

#include "screens/common/AppPalette.h"

namespace wandora {
namespace {

const ui::Color kFilledStar = ui::rgb(255, 153, 0);
constexpr double kStarSize = 12;

}  // namespace

WDRCommentListCell::WDRCommentListCell() : ui::TableViewCell(ui::CellStyle::Default, kReuseIdentifier) {
  heading_ = std::make_shared<ui::Label>(ui::Rect(10, 6, 300, 18));
  heading_->setFont(ui::Font::named("Arial", 14));
  heading_->setBackgroundColor(ui::kClear);
  contentView().addSubview(heading_);
  content_ = std::make_shared<ui::Label>(ui::Rect(10, 26, 300, 28));
  content_->setFont(ui::Font::named("Arial", 12));
  content_->setNumberOfLines(2);
  content_->setTextColor(palette::kSecondaryText);
  content_->setBackgroundColor(ui::kClear);
  contentView().addSubview(content_);
  // Stars are 12 points wide with a 2-point gap, so star i starts at x = 10 + 14i and the fifth at
  // 66.
  for (std::size_t i = 0; i < stars_.size(); ++i) {
    auto star = std::make_shared<ui::Label>(
        ui::Rect(10 + static_cast<double>(i) * (kStarSize + 2), 55, kStarSize, kStarSize));
    star->setFont(ui::Font::system(kStarSize));
    star->setText("★");
    star->setBackgroundColor(ui::kClear);
    contentView().addSubview(star);
    stars_[i] = star;
  }
}

std::string WDRCommentListCell::heading(const WDRComment& comment) {
  // Missing parts become empty while both double-space separators stay, so a comment with only a
  // date still starts with four spaces.
  return comment.city.cityName.value_or("") + "  " + comment.targetName.value_or("") + "  " +
         comment.createDateStr.value_or("");
}

void WDRCommentListCell::show(const WDRComment& comment) {
  heading_->setText(heading(comment));
  content_->setText(comment.content.value_or(""));
  for (std::size_t i = 0; i < stars_.size(); ++i)
    stars_[i]->setTextColor(static_cast<int>(i) < comment.evaLevel ? kFilledStar : ui::kWhite);
  // Screen readers are given the comment text for the whole row.
  setAccessibilityLabel(comment.content.value_or(""));
}

}  // namespace wandora
