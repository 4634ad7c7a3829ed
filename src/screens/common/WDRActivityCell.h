#pragma once

#include <memory>

#include "store/records/WDRActivity.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/TableViewCell.h"

namespace wandora {

// An activity in the list of the city's activities: its picture, its name
// and its prize.
class WDRActivityCell : public ui::TableViewCell {
 public:
  static constexpr const char* kReuseIdentifier = "WDRActivityCell";
  static constexpr double kHeight = 60;

  WDRActivityCell();
  const char* className() const override { return "WDRActivityCell"; }

  void show(const WDRActivity& activity);

 private:
  std::shared_ptr<ui::ImageView> activityImg_;
  std::shared_ptr<ui::Label> activityName_, prize_;
};

}  // namespace wandora
