#pragma once

#include <array>
#include <memory>

#include "server/WDRComment.h"
#include "ui/Label.h"
#include "ui/TableViewCell.h"

namespace wandora {

// One of the member's own comments: "city  target  date", the comment and
// its star rating.
class WDRCommentListCell : public ui::TableViewCell {
 public:
  static constexpr const char* kReuseIdentifier = "WDRCommentListCell";
  static constexpr double kHeight = 70;

  WDRCommentListCell();
  const char* className() const override { return "WDRCommentListCell"; }

  void show(const WDRComment& comment);
  static std::string heading(const WDRComment& comment);

 private:
  std::shared_ptr<ui::Label> heading_, content_;
  std::array<std::shared_ptr<ui::Label>, 5> stars_;
};

}  // namespace wandora
