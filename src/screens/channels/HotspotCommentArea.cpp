/*
 * Builds the comment area from top to bottom in the constructor: a 30-point title, a scroll view
 * for the rows that fills the middle, and a 96-point input strip pinned to the bottom. The star
 * buttons feed `chooseStar`, which keeps `starCount_` and redraws the stars. "发布点评" closes the
 * keyboard and hands the text and the star count to `onPublish`. `showComments` first calls
 * `clearComments`, then stacks one `rowView` per comment at heights from
 * `NativeComment::rowHeight`, so the content label width here must stay in step with that
 * measurement.
 */
#include "screens/channels/HotspotCommentArea.h"

#include "screens/common/AppPalette.h"
#include "screens/common/ImageBinding.h"
#include "ui/ImageView.h"

namespace wandora {
namespace {

constexpr double kTitleHeight = 30;
constexpr double kStarSize = 20;

}  // namespace

HotspotCommentArea::HotspotCommentArea(ui::Rect frame) : ui::View(frame) {
  const double width = frame.size.width;
  const double height = frame.size.height;
  setBackgroundColor(ui::rgb(255, 255, 255));
  title_ = std::make_shared<ui::Label>(ui::Rect(10, 0, width - 20, kTitleHeight));
  title_->setFont(ui::Font::boldSystem(15));
  addSubview(title_);
  // The rows take the space left between title and input: in a 400-point frame that is 400 − 30 −
  // 96 = 274 points.
  rows_ = std::make_shared<ui::ScrollView>(
      ui::Rect(0, kTitleHeight, width, height - kTitleHeight - kInputHeight));
  rows_->setAutoresizingMask(ui::kFlexibleWidth | ui::kFlexibleHeight);
  addSubview(rows_);

  auto input = std::make_shared<ui::View>(ui::Rect(0, height - kInputHeight, width, kInputHeight));
  // Keeps the input on the bottom edge when the area is resized, while the rows stretch.
  input->setAutoresizingMask(ui::kFlexibleWidth | ui::kFlexibleTopMargin);
  input->setBackgroundColor(ui::rgb(240, 240, 240));
  auto label = std::make_shared<ui::Label>(ui::Rect(10, 6, 70, kStarSize));
  label->setFont(ui::Font::system(14));
  label->setText("内容评分:");
  input->addSubview(label);
  for (int i = 0; i < 5; ++i) {
    // Stars are 20 points wide with 6 points between them, so star i starts at 84 + 26i: 84, 110,
    // 136, 162 and 188.
    auto star = std::make_shared<ui::Button>(ui::Rect(84 + i * (kStarSize + 6), 6, kStarSize, kStarSize));
    star->setImage(ui::Image::named(kEmptyStarImage));
    star->setAccessibilityLabel(std::to_string(i + 1) + "星");
    // The handlers capture `this`; the buttons live inside this view.
    star->addTarget(ui::ControlEvent::TouchUpInside, [this, i](ui::Control&) { chooseStar(i); });
    stars_.push_back(star);
    input->addSubview(star);
  }
  text_ = std::make_shared<ui::TextField>(ui::Rect(10, 32, width - 20, 28));
  text_->setBorderStyle(ui::BorderStyle::RoundedRect);
  text_->setFont(ui::Font::system(14));
  text_->setPlaceholder("写下您的点评");
  input->addSubview(text_);
  auto publish = std::make_shared<ui::Button>(ui::Rect(width - 100, 64, 90, 28));
  publish->setTitle("发布点评");
  publish->setTitleFont(ui::Font::boldSystem(14));
  publish->setBackgroundColor(palette::kLink);
  publish->addTarget(ui::ControlEvent::TouchUpInside, [this](ui::Control&) {
    text_->resignFirstResponder();
    // `starCount_` stays 0 until a star is tapped, so publishing without a rating passes 0.
    if (onPublish) onPublish(text_->text(), starCount_);
  });
  input->addSubview(publish);
  addSubview(input);
}

void HotspotCommentArea::chooseStar(int index) {
  // Index 0..4 maps to 1..5 stars.
  starCount_ = index + 1;
  // Three or more stars use the full star picture and one or two use the low one, so tapping the
  // second star (index 1) draws the first two in "starGray2.jpg".
  const char* chosen = starCount_ > 2 ? kStarImage : kLowStarImage;
  for (int i = 0; i < static_cast<int>(stars_.size()); ++i)
    stars_[static_cast<std::size_t>(i)]->setImage(ui::Image::named(i <= index ? chosen : kEmptyStarImage));
}

void HotspotCommentArea::clearComments() {
  for (auto& row : rows_->subviews())
    row->removeFromSuperview();
  // The content height returns to zero so no stale scrolling range remains.
  rows_->setContentSize(ui::Size(rows_->bounds().size.width, 0));
  title_->setText("");
}

void HotspotCommentArea::showComments(const std::vector<NativeComment>& comments) {
  clearComments();
  title_->setText(comments.empty() ? "暂无评论" : "最新评论");
  // `y` sums the row heights: rows of 80 and 100 sit at 0 and 80, and the content is 180 high.
  double y = 0;
  for (const auto& comment : comments) {
    const double height = NativeComment::rowHeight(comment.content);
    rows_->addSubview(rowView(comment, y, height));
    y += height;
  }
  rows_->setContentSize(ui::Size(rows_->bounds().size.width, y));
}

std::shared_ptr<ui::View> HotspotCommentArea::rowView(const NativeComment& comment, double y, double height) {
  const double width = rows_->bounds().size.width;
  auto row = std::make_shared<ui::View>(ui::Rect(0, y, width, height));
  auto picture = std::make_shared<ui::ImageView>(ui::Rect(10, 10, 40, 40));
  // Without a thumbnail address only the placeholder is shown and no load starts.
  if (comment.pictureUrl.empty())
    picture->setImage(ui::Image::named("img_none.jpg"));
  else
    setImageWithURL(picture, comment.pictureUrl, ui::Image::named("img_none.jpg"));
  row->addSubview(picture);
  auto author = std::make_shared<ui::Label>(ui::Rect(60, 8, 120, 18));
  author->setFont(ui::Font::boldSystem(13));
  author->setText(comment.author);
  row->addSubview(author);
  auto date = std::make_shared<ui::Label>(ui::Rect(180, 8, width - 190, 18));
  date->setFont(ui::Font::system(11));
  date->setTextColor(palette::kHint);
  date->setText(comment.date);
  row->addSubview(date);
  // 235 points is the width `rowHeight` measures with; the label is the row height minus 40,
  // leaving 30 above it and 10 below.
  auto content = std::make_shared<ui::Label>(ui::Rect(60, 30, 235, height - 40));
  content->setFont(ui::Font::named("Helvetica", 12));
  content->setNumberOfLines(0);
  content->setText(comment.content);
  row->addSubview(content);
  return row;
}

}  // namespace wandora
