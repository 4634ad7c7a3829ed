#pragma once

#include <memory>

#include "store/records/WDRActivity.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/TableViewCell.h"

namespace wandora {

// An activity heading the trend list: its picture, "活动：<name>" and
// "奖品:<prize>", 60 points high.
class TrendActivityCell : public ui::TableViewCell {
 public:
  static constexpr const char* kReuseIdentifier = "TrendActivityCell";

  TrendActivityCell();
  void setActivity(const WDRActivity& activity);

 private:
  std::shared_ptr<ui::ImageView> picture_;
  std::shared_ptr<ui::Label> name_, prize_;
};

}  // namespace wandora
