#pragma once

#include <memory>
#include <string>

#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/TableViewCell.h"

namespace wandora {

// A comment row of the content screens: the author's picture, a title, the
// comment text wrapped to its height and the time below it.
class WDRCommentCell : public ui::TableViewCell {
 public:
  static constexpr const char* kReuseIdentifier = "WDRCommentCell";
  static constexpr double kTextWidth = 235;
  static constexpr double kTextMaxHeight = 1000;

  WDRCommentCell();
  const char* className() const override { return "WDRCommentCell"; }

  void show(const std::string& title, const std::string& text, const std::string& time);
  // The height the row needs for its text.
  double rowHeight() const;

 private:
  std::shared_ptr<ui::ImageView> memberImg_;
  std::shared_ptr<ui::Label> titleLabel_, contentLabel_, timeLabel_;
};

}  // namespace wandora
