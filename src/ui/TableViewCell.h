#pragma once

#include <memory>
#include <string>

#include "ui/ImageView.h"
#include "ui/Label.h"

namespace ui {

enum class CellStyle { Default, Value1, Value2, Subtitle };
enum class Accessory { None, DisclosureIndicator, DetailDisclosureButton, Checkmark };
enum class SelectionStyle { None, Blue, Gray };

// A table row: content view with an image and one or two labels laid out by
// the style, and an accessory at the right.
class TableViewCell : public View {
 public:
  explicit TableViewCell(CellStyle style = CellStyle::Default, std::string reuseIdentifier = {});
  const char* className() const override { return "TableViewCell"; }

  CellStyle style() const { return style_; }
  const std::string& reuseIdentifier() const { return reuseIdentifier_; }
  Label& textLabel() { return *textLabel_; }
  // Null for the Default style.
  Label* detailTextLabel() { return detailLabel_.get(); }
  ImageView& imageView() { return *imageView_; }
  View& contentView() { return *content_; }
  std::shared_ptr<View> contentViewPtr() { return content_; }

  Accessory accessoryType() const { return accessory_; }
  void setAccessoryType(Accessory accessory);
  View* accessoryView() const { return accessoryView_.get(); }
  void setAccessoryView(std::shared_ptr<View> view);
  SelectionStyle selectionStyle = SelectionStyle::Blue;
  bool selected() const { return selected_; }
  void setSelected(bool selected);
  // The red delete button shown after a swipe, titled by the table's
  // delegate. A tap on it reaches the table, which deletes the row.
  bool showingDeleteConfirmation() const { return deleteShown_; }
  void setShowingDeleteConfirmation(bool shown, const std::string& title = "删除");
  View* deleteConfirmationButton() const { return deleteShown_ ? deleteButton_.get() : nullptr; }
  static constexpr double kDeleteAreaWidth = 72;
  void setBackgroundView(std::shared_ptr<View> view);
  View* backgroundView() const { return background_.get(); }

  // Called before reuse; subclasses reset their content.
  virtual void prepareForReuse() {
    setSelected(false);
    setShowingDeleteConfirmation(false);
  }
  void layoutSubviews() override;
  std::string displayedText() const override { return textLabel_->text(); }

 private:
  CellStyle style_;
  std::string reuseIdentifier_;
  std::shared_ptr<View> background_;
  std::shared_ptr<View> content_;
  std::shared_ptr<Label> textLabel_;
  std::shared_ptr<Label> detailLabel_;
  std::shared_ptr<ImageView> imageView_;
  std::shared_ptr<View> accessoryView_;
  std::shared_ptr<View> accessoryMark_;  // drawn indicator for accessory types
  std::shared_ptr<View> deleteButton_;
  Accessory accessory_ = Accessory::None;
  bool selected_ = false;
  bool deleteShown_ = false;
};

}  // namespace ui
