/*
 * Builds and lays out a table row. The constructor puts an image view and a text label inside a
 * content view, plus a detail label for every style but Default. The accessory, the delete button
 * and any background view are direct subviews of the cell, outside the content view. Setters swap
 * those subviews and call setNeedsLayout. layoutSubviews then places the accessory and the delete
 * button at the right edge and fits the labels, by style, into the width that is left.
 */
#include "ui/TableViewCell.h"

#include "ui/Button.h"
#include "ui/TableView.h"

namespace ui {

TableViewCell::TableViewCell(CellStyle style, std::string reuseIdentifier)
    : View(Rect(0, 0, 320, 44)), style_(style), reuseIdentifier_(std::move(reuseIdentifier)) {
  setBackgroundColor(kWhite);
  content_ = make<View>();
  imageView_ = make<ImageView>();
  textLabel_ = make<Label>();
  textLabel_->setFont(Font::boldSystem(style == CellStyle::Subtitle ? 18 : 17));
  content_->addSubview(imageView_);
  content_->addSubview(textLabel_);
  if (style != CellStyle::Default) {
    detailLabel_ = make<Label>();
    detailLabel_->setFont(Font::system(style == CellStyle::Subtitle ? 14 : 15));
    detailLabel_->setTextColor(style == CellStyle::Value1 ? rgb(56, 84, 135) : rgb(128, 128, 128));
    // Only Value1 right-aligns its detail, so it sits against the accessory side, opposite the
    // title.
    if (style == CellStyle::Value1) detailLabel_->setTextAlignment(TextAlignment::Right);
    content_->addSubview(detailLabel_);
  }
  addSubview(content_);
}

void TableViewCell::setAccessoryType(Accessory accessory) {
  accessory_ = accessory;
  // Any earlier mark is taken down first, so switching types never leaves two marks in the cell.
  if (accessoryMark_) accessoryMark_->removeFromSuperview();
  accessoryMark_.reset();
  if (accessory == Accessory::DetailDisclosureButton) {
    accessoryMark_ = make<Button>(Rect(0, 0, 29, 31), ButtonType::DetailDisclosure);
  } else if (accessory != Accessory::None) {
    accessoryMark_ = make<View>(Rect(0, 0, 20, 20));
    accessoryMark_->setAccessibilityLabel(accessory == Accessory::Checkmark ? "checkmark" : "disclosure");
  }
  // A custom accessory view takes priority: the mark is kept but attached only while no such view
  // is set, and setAccessoryView re-attaches it when that view is cleared.
  if (accessoryMark_ && !accessoryView_) addSubview(accessoryMark_);
  setNeedsLayout();
  changed();
}

void TableViewCell::setAccessoryView(std::shared_ptr<View> view) {
  if (accessoryView_) accessoryView_->removeFromSuperview();
  accessoryView_ = std::move(view);
  if (accessoryView_) {
    if (accessoryMark_) accessoryMark_->removeFromSuperview();
    addSubview(accessoryView_);
  } else if (accessoryMark_) {
    addSubview(accessoryMark_);
  }
  setNeedsLayout();
}

void TableViewCell::setSelected(bool selected) {
  selected_ = selected;
  changed();
}

void TableViewCell::setShowingDeleteConfirmation(bool shown, const std::string& title) {
  deleteShown_ = shown;
  // The button is created once and kept; later calls only retitle, place or detach it. Its action
  // finds the table through the direct superview, so a tap does nothing while the cell is not a
  // direct subview of a TableView.
  if (shown && !deleteButton_) {
    auto button = make<Button>(Rect(0, 0, 60, 30));
    button->setBackgroundColor(rgb(200, 30, 30));
    button->setCornerRadius(5);
    button->setTitleColor(kWhite);
    button->setTitleFont(Font::boldSystem(14));
    button->addTarget(ControlEvent::TouchUpInside, [this](Control&) {
      // The table the cell is shown in deletes its row.
      if (auto* table = dynamic_cast<TableView*>(superview())) table->deleteButtonTapped(*this);
    });
    deleteButton_ = button;
  }
  if (deleteButton_) {
    if (shown) {
      static_cast<Button&>(*deleteButton_).setTitle(title);
      // Placed here too: a cell of a screen may lay out its own content.
      deleteButton_->setFrame(Rect(frame().width() - 68, (frame().height() - 30) / 2, 60, 30));
      addSubview(deleteButton_);
    } else {
      deleteButton_->removeFromSuperview();
    }
  }
  setNeedsLayout();
  changed();
}

void TableViewCell::setBackgroundView(std::shared_ptr<View> view) {
  if (background_) background_->removeFromSuperview();
  background_ = std::move(view);
  // Index 0 puts the background beneath the content view and every other subview.
  if (background_) insertSubview(background_, 0);
  setNeedsLayout();
}

void TableViewCell::layoutSubviews() {
  const double w = frame().width(), h = frame().height();
  if (background_) background_->setFrame(Rect(0, 0, w, h));
  // A custom accessory view wins over the mark; either one is right-aligned with a 10-point margin
  // and centred vertically.
  View* accessory = accessoryView_ ? accessoryView_.get() : accessoryMark_.get();
  double right = w;
  if (accessory) {
    const Rect f = accessory->frame();
    accessory->setFrame(Rect(w - 10 - f.width(), (h - f.height()) / 2, f.width(), f.height()));
    // With w = 320, h = 44 and a 20-point mark, the mark sits at x = 290, y = 12, and right
    // becomes 280, leaving a 10-point gap before the accessory.
    right = w - 20 - f.width();
  }
  if (deleteShown_) {
    // The content ends no further right than 72 points from the edge, so with w = 320 right drops
    // from 280 to 248, and the 60-point button sits at x = 252.
    right = std::min(right, w - kDeleteAreaWidth);
    deleteButton_->setFrame(Rect(w - 68, (h - 30) / 2, 60, 30));
  }
  content_->setFrame(Rect(0, 0, right, h));
  double x = 10;
  if (!imageView_->image().empty()) {
    // A picture without a size of its own gets a square at the left.
    if (imageView_->frame().width() <= 0) imageView_->setFrame(Rect(5, 2, h - 4, h - 4));
    x = imageView_->frame().maxX() + 8;
  }
  // Clamped at zero, so a narrow cell gets empty labels rather than negative widths.
  const double textWidth = std::max(0.0, right - x - 10);
  switch (style_) {
    case CellStyle::Default:
      textLabel_->setFrame(Rect(x, 0, textWidth, h));
      break;
    case CellStyle::Subtitle:
      textLabel_->setFrame(Rect(x, 2, textWidth, h / 2));
      detailLabel_->setFrame(Rect(x, h / 2, textWidth, h / 2 - 2));
      break;
    case CellStyle::Value1:
      textLabel_->setFrame(Rect(x, 0, textWidth / 2, h));
      detailLabel_->setFrame(Rect(x + textWidth / 2, 0, textWidth / 2, h));
      break;
    case CellStyle::Value2:
      // Value2 keeps a fixed 67-point title column and starts the detail 73 points in; the detail
      // width is clamped at zero.
      textLabel_->setFrame(Rect(x, 0, 67, h));
      detailLabel_->setFrame(Rect(x + 73, 0, std::max(0.0, textWidth - 73), h));
      break;
  }
}

}  // namespace ui
