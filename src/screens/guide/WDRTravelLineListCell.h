#pragma once

#include <memory>

#include "store/records/WDRTravelLine.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/TableViewCell.h"

namespace wandora {

// A row of the travel-line list, laid out as the channel lists' second row
// kind with one title: the line's picture, its name and its introduction.
class WDRTravelLineListCell : public ui::TableViewCell {
 public:
  static constexpr const char* kReuseIdentifier = "WDRTravelLineListCell";
  WDRTravelLineListCell();
  const char* className() const override { return "WDRTravelLineListCell"; }

  void setLine(const WDRTravelLine& line);
  void prepareForReuse() override;

 private:
  std::shared_ptr<ui::ImageView> picture_;
  std::shared_ptr<ui::Label> name_, intro_;
};

}  // namespace wandora
